// Figure 3: drawing a frame with the engine's software renderer against a careful plain
// SDL2 program drawing the same quads in the same order from the same pictures, and
// against the memory floor of that frame (every pixel it must show copied once). The
// naive SDL replay (every quad blended, text tinted at each copy, the target cleared) is
// timed beside them for information. The frame is recorded from the engine once, then
// timed two ways, in the same run:
// - alternating: each renderer draws one frame in turn (the order rotating), so each one
//   finds its data evicted by the others, as a cold cache does;
// - steady: each renderer draws a block of frames in turn, timed after the block's first
//   frame, as the game's own loop draws frame after frame.
// Each way gives, per round, the ratio of the engine's frame to the others'; the median of
// the rounds and their 10th to 90th percentile are the figures, as a busy machine slows
// single frames. The pictures are compared pixel by pixel (within 3/255 a channel), so each
// yardstick is known to draw the same frame. The engine's heap allocations while drawing
// are counted too: a steady frame drawn must make none.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "BusyFight.h"
#include "CarefulSdlReplay.h"
#include "HeadlessGame.h"
#include "MallocCounter.h"
#include "MemoryFloor.h"
#include "RawSdlReplay.h"
#include "RecordingBackend.h"

namespace varnok_bench {

namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t kMostRounds = 1 << 16;
constexpr int kBlockFrames = 8;         // timed frames of a steady block, after one untimed
constexpr double kSteadySeconds = 1.5;  // at least, and at least kLeastSteadyRounds rounds
constexpr int kLeastSteadyRounds = 15;

double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// In the drawing thread's CPU time: every side draws on this thread alone, and a neighbour
// that takes the core for a moment then counts for none of them.
template <class Draw>
double secondsOf(Draw&& draw) {
    const double start = threadSeconds();
    draw();
    return threadSeconds() - start;
}

// Pixels whose colour differs by more than 3/255 in a channel, and the largest difference
// seen. The engine blends by the exact formula; SDL's own unmodulated blend on x86-64 rounds
// each blend down by up to a level more (and leaves alpha under 255 over an opaque target),
// which adds up to 3/255 where two translucent edges overlap (5 pixels of the play frame).
constexpr int kTolerance = 3;
struct PixelDifference {
    long beyondTolerance = -1;
    int largest = 0;
};

PixelDifference compare(const engine::Image& a, const engine::Image& b) {
    PixelDifference d;
    if (a.width != b.width || a.height != b.height || a.rgba.size() != b.rgba.size()) return d;
    d.beyondTolerance = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4) {
        int worst = 0;
        for (size_t c = 0; c < 3; ++c)
            worst = std::max(worst, std::abs(a.rgba[i + c] - b.rgba[i + c]));
        d.largest = std::max(d.largest, worst);
        if (worst > kTolerance) ++d.beyondTolerance;
    }
    return d;
}

enum Contender { kEngine, kCareful, kNaive, kFloor, kFloorReading, kContenders };
constexpr std::array<const char*, kContenders> kNames = {"engine", "careful", "naive", "floor",
                                                         "floor_rw"};

// Seconds per frame of each contender, one entry per round.
struct Rounds {
    std::array<std::vector<double>, kContenders> seconds;

    void reserve() {
        for (auto& s : seconds) s.reserve(kMostRounds);
    }
    bool full() const { return seconds[kEngine].size() >= kMostRounds; }
    // The engine's time over `other`'s, round by round, sorted.
    std::vector<double> ratios(Contender other) const {
        std::vector<double> r;
        for (size_t i = 0; i < seconds[kEngine].size(); ++i)
            r.push_back(seconds[kEngine][i] / seconds[other][i]);
        std::sort(r.begin(), r.end());
        return r;
    }
    double median(Contender who) const {
        if (seconds[who].empty()) return 0;
        std::vector<double> s = seconds[who];
        std::sort(s.begin(), s.end());
        return s.empty() ? 0 : s[s.size() / 2];
    }
};

double percentile(const std::vector<double>& sorted, size_t percent) {
    return sorted.empty() ? 0 : sorted[std::min(sorted.size() - 1, sorted.size() * percent / 100)];
}

void report(benchmark::State& state, const Rounds& rounds, const std::string& way) {
    for (int c = 0; c < kContenders; ++c)
        state.counters[way + "_" + kNames[c] + "_us"] =
            rounds.median(static_cast<Contender>(c)) * 1e6;
    for (Contender other : {kCareful, kNaive, kFloor, kFloorReading}) {
        if (rounds.seconds[other].empty()) continue;
        const std::vector<double> r = rounds.ratios(other);
        const std::string name = way + "_" + kNames[other];
        state.counters[name + "_median"] = percentile(r, 50);
        state.counters[name + "_p10"] = percentile(r, 10);
        state.counters[name + "_p90"] = percentile(r, 90);
    }
    state.counters[way + "_rounds"] = static_cast<double>(rounds.seconds[kEngine].size());
}

// Puts the screen back where its stretch of changing frames begins.
using Restart = std::function<void()>;
constexpr int kStretchBlocks = BusyFight::kSteadyFrames / kBlockFrames;
constexpr int kStretchPasses = 12;

// Times the running scene's frame against its yardsticks.
void compareDrawing(benchmark::State& state, HeadlessGame& game, QuadRecorder& recorder,
                    const Restart& restart) {
    engine::Engine& engine = game.engine();
    engine.draw();  // labels rasterise in their first drawn frame
    recorder.arm();
    engine.draw();
    recorder.disarm();
    if (recorder.fills() != 0) {
        state.SkipWithError("the frame filled rectangles, which the replays do not draw");
        return;
    }
    const engine::Size size = engine.director().getVisibleSize();
    CarefulSdlReplay careful(recorder, size);
    RawSdlReplay naive(recorder, size);
    MemoryFloor floor(recorder, size);
    careful.drawFrame();
    naive.drawFrame();
    const engine::Image drawn = engine.renderer().readFrame();
    const PixelDifference fromCareful = compare(drawn, careful.pixels());
    const PixelDifference fromNaive = compare(drawn, naive.pixels());

    long allocations = 0;
    long mallocs = 0;
    long engineFrames = 0;
    auto engineFrame = [&] {
        const long before = allocationCount();
        const long mallocsBefore = mallocCount();
        engine.draw();
        allocations += allocationCount() - before;
        mallocs += mallocCount() - mallocsBefore;
        ++engineFrames;
    };
    const std::array<std::function<void()>, kContenders> draw = {
        engineFrame, [&] { careful.drawFrame(); }, [&] { naive.drawFrame(); },
        [&] { floor.drawFrame(); }, [&] { floor.drawFrameReadingBlends(); }};

    Rounds alternating;
    alternating.reserve();
    int first = 0;
    for (auto _ : state) {
        std::array<double, kContenders> took{};
        for (int i = 0; i < kContenders; ++i) {
            const int who = (first + i) % kContenders;
            took[who] = secondsOf(draw[who]);
        }
        first = (first + 1) % kContenders;
        if (!alternating.full())
            for (int c = 0; c < kContenders; ++c) alternating.seconds[c].push_back(took[c]);
        state.SetIterationTime(took[kEngine]);
    }

    Rounds steady;
    steady.reserve();
    const auto steadyStart = Clock::now();
    for (int round = 0;
         round < kLeastSteadyRounds ||
         std::chrono::duration<double>(Clock::now() - steadyStart).count() < kSteadySeconds;
         ++round) {
        std::array<double, kContenders> took{};
        for (int i = 0; i < kContenders; ++i) {
            const int who = (round + i) % kContenders;
            draw[who]();
            took[who] = secondsOf([&] {
                            for (int f = 0; f < kBlockFrames; ++f) draw[who]();
                        }) /
                        kBlockFrames;
        }
        if (steady.full()) break;
        for (int c = 0; c < kContenders; ++c) steady.seconds[c].push_back(took[c]);
    }

    // Changing frames: the stretch recorded once, then drawn again and again, each renderer
    // drawing a block of its frames in turn, as the game's loop draws frame after frame.
    restart();
    for (int k = 0; k < kStretchBlocks * kBlockFrames; ++k) {
        engine.update();
        recorder.arm();
        engine.draw();
        recorder.disarm();
        careful.addFrame(recorder);
        floor.addFrame(recorder);
    }
    Rounds changing;
    changing.reserve();
    double took = 0;
    for (int pass = 0; pass < kStretchPasses; ++pass) {
        restart();
        for (int block = 0; block < kStretchBlocks; ++block) {
            const size_t first = 1 + static_cast<size_t>(block) * kBlockFrames;
            const std::array<std::function<void(size_t)>, kContenders> drawFrame = {
                [&](size_t) {
                    engine.update();
                    took = secondsOf([&] { engine.draw(); });
                },
                [&](size_t f) { took = secondsOf([&] { careful.drawFrame(f); }); }, nullptr,
                [&](size_t f) { took = secondsOf([&] { floor.drawFrame(f); }); },
                [&](size_t f) { took = secondsOf([&] { floor.drawFrameReadingBlends(f); }); }};
            std::array<double, kContenders> blockSeconds{};
            for (int i = 0; i < kContenders; ++i) {
                const int who = (block + pass + i) % kContenders;
                if (!drawFrame[who]) continue;
                for (int f = 0; f < kBlockFrames; ++f) {
                    drawFrame[who](first + static_cast<size_t>(f));
                    blockSeconds[who] += took;
                }
            }
            for (int c = 0; c < kContenders; ++c)
                if (drawFrame[c]) changing.seconds[c].push_back(blockSeconds[c] / kBlockFrames);
        }
    }

    report(state, alternating, "alt");
    report(state, steady, "steady");
    report(state, changing, "changing");
    state.counters["floor_mb"] = static_cast<double>(floor.bytes()) / 1e6;
    state.counters["floor_blended_mb"] = static_cast<double>(floor.blendedBytes()) / 1e6;
    state.counters["quads"] = static_cast<double>(recorder.quads().size());
    state.counters["careful_draws"] = static_cast<double>(careful.drawCount());
    state.counters["careful_clears"] = careful.clears() ? 1 : 0;
    state.counters["pixels_differing"] = static_cast<double>(fromCareful.beyondTolerance);
    state.counters["largest_difference"] = fromCareful.largest;
    state.counters["naive_pixels_differing"] = static_cast<double>(fromNaive.beyondTolerance);
    state.counters["engine_allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(engineFrames);
    state.counters["engine_mallocs_per_frame"] =
        static_cast<double>(mallocs) / static_cast<double>(engineFrames);
}

HeadlessGameOptions recordingOptions(RecordingBackend*& backend) {
    HeadlessGameOptions options;
    options.makeBackend = [&backend](const engine::BackendOptions& asked) {
        auto made = std::make_unique<RecordingBackend>(asked);
        backend = made.get();
        return made;
    };
    return options;
}

void BM_PlayScreenDraw(benchmark::State& state) {
    RecordingBackend* backend = nullptr;
    HeadlessGame game(recordingOptions(backend));
    BusyFight fight(game.engine());
    for (int i = 0; i < 10; ++i) game.engine().update();
    // Two refreshes, so that the gauges slide the same way in every pass.
    compareDrawing(state, game, backend->recorder(), [&fight] {
        fight.refresh();
        fight.refresh();
    });
}
BENCHMARK(BM_PlayScreenDraw)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.5);

void BM_HomeScreenDraw(benchmark::State& state) {
    RecordingBackend* backend = nullptr;
    HeadlessGame game(recordingOptions(backend));
    game.launch();
    if (!game.frameUntil([&game] { return game.homeButtonsBuilt(); }, 1000)) {
        state.SkipWithError("the home screen never built its buttons");
        return;
    }
    compareDrawing(state, game, backend->recorder(), [] {});
}
BENCHMARK(BM_HomeScreenDraw)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.5);

}  // namespace

}  // namespace varnok_bench

// Figure 3: drawing a frame with the engine's software renderer against a raw SDL program
// that draws the same quads in the same order from the same pictures, plainly: every quad
// blended, text tinted at each copy, the target cleared. The frame is recorded from the
// engine once; then each iteration draws it both ways, alternating which goes first, and the
// ratio of the two totals is the figure; the median of the ratios of each pair drawn in turn
// is reported beside it, as it shrugs off the frames a busy machine slows. The two pictures are compared pixel by pixel
// (within 2/255 a channel), so the yardstick is known to draw the same frame. The engine's heap allocations
// while drawing are counted too: a steady frame drawn must make none either.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "MallocCounter.h"
#include "BusyFight.h"
#include "HeadlessGame.h"
#include "RawSdlReplay.h"
#include "RecordingBackend.h"

namespace varnok_bench {

namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t kMostPairs = 1 << 16;

template <class Draw>
double secondsOf(Draw draw) {
    const auto start = Clock::now();
    draw();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Pixels whose colour differs by more than 2/255 in a channel (rounding in the order of
// colour modulation may move a channel by one), and the largest difference seen.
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
        for (size_t c = 0; c < 3; ++c) worst = std::max(worst, std::abs(a.rgba[i + c] - b.rgba[i + c]));
        d.largest = std::max(d.largest, worst);
        if (worst > 2) ++d.beyondTolerance;
    }
    return d;
}

// Times the running scene's frame both ways.
void compareWithRawSdl(benchmark::State& state, HeadlessGame& game, QuadRecorder& recorder) {
    engine::Engine& engine = game.engine();
    engine.draw();  // labels rasterise in their first drawn frame
    recorder.arm();
    engine.draw();
    recorder.disarm();
    if (recorder.fills() != 0) {
        state.SkipWithError("the frame filled rectangles, which the replay does not draw");
        return;
    }
    RawSdlReplay raw(recorder, engine.director().getVisibleSize());
    raw.drawFrame();
    const PixelDifference difference = compare(engine.renderer().readFrame(), raw.pixels());

    long allocations = 0;
    long mallocs = 0;
    auto drawEngine = [&engine, &allocations, &mallocs] {
        const long before = allocationCount();
        const long mallocsBefore = mallocCount();
        engine.draw();
        allocations += allocationCount() - before;
        mallocs += mallocCount() - mallocsBefore;
    };
    auto drawRaw = [&raw] { raw.drawFrame(); };
    double engineSeconds = 0;
    double rawSeconds = 0;
    bool engineFirst = true;
    std::vector<double> pairRatios;
    pairRatios.reserve(kMostPairs);
    for (auto _ : state) {
        double engineTime = 0;
        double rawTime = 0;
        if (engineFirst) {
            engineTime = secondsOf(drawEngine);
            rawTime = secondsOf(drawRaw);
        } else {
            rawTime = secondsOf(drawRaw);
            engineTime = secondsOf(drawEngine);
        }
        rawSeconds += rawTime;
        if (pairRatios.size() < kMostPairs) pairRatios.push_back(engineTime / rawTime);
        engineFirst = !engineFirst;
        engineSeconds += engineTime;
        state.SetIterationTime(engineTime);
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["engine_us"] = engineSeconds / frames * 1e6;
    state.counters["raw_sdl_us"] = rawSeconds / frames * 1e6;
    state.counters["ratio"] = engineSeconds / rawSeconds;
    std::sort(pairRatios.begin(), pairRatios.end());
    auto percentile = [&pairRatios](size_t percent) { return pairRatios[pairRatios.size() * percent / 100]; };
    state.counters["pair_p10"] = percentile(10);
    state.counters["pair_median"] = percentile(50);
    state.counters["pair_p90"] = percentile(90);
    state.counters["quads"] = static_cast<double>(raw.quadCount());
    state.counters["pixels_differing"] = static_cast<double>(difference.beyondTolerance);
    state.counters["largest_difference"] = difference.largest;
    state.counters["engine_allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["engine_mallocs_per_frame"] = static_cast<double>(mallocs) / frames;
}

HeadlessGameOptions recordingOptions(RecordingBackend*& backend) {
    auto made = std::make_unique<RecordingBackend>(HeadlessGame::backendOptions());
    backend = made.get();
    HeadlessGameOptions options;
    options.backend = std::move(made);
    return options;
}

void BM_PlayScreenDraw(benchmark::State& state) {
    RecordingBackend* backend = nullptr;
    HeadlessGame game(recordingOptions(backend));
    BusyFight fight(game.engine());
    for (int i = 0; i < 10; ++i) game.engine().update();
    compareWithRawSdl(state, game, backend->recorder());
}
BENCHMARK(BM_PlayScreenDraw)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_HomeScreenDraw(benchmark::State& state) {
    RecordingBackend* backend = nullptr;
    HeadlessGame game(recordingOptions(backend));
    game.launch();
    if (!game.frameUntil([&game] { return game.homeButtonsBuilt(); }, 1000)) {
        state.SkipWithError("the home screen never built its buttons");
        return;
    }
    compareWithRawSdl(state, game, backend->recorder());
}
BENCHMARK(BM_HomeScreenDraw)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace

}  // namespace varnok_bench

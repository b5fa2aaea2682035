// Figure 6: headless simulation speed of a scripted fight, the desktop program's own loop
// with its perfect autoplay bot and host stand-ins: logic frames alone, and logic frames
// each drawn with the software renderer. Counted in CPU time of the whole process, which a
// busy machine does not take from it as it takes wall-clock time.
#include <benchmark/benchmark.h>

#include "HeadlessGame.h"
#include "game/PlayScene.h"

namespace varnok_bench {

namespace {

bool fightUnderWay(HeadlessGame& game) {
    engine::Scene* scene = game.engine().director().getRunningScene();
    if (!scene || scene->getChildren().empty()) return false;
    auto* play = dynamic_cast<PlayScene*>(scene->getChildren().front().get());
    return play && play->isFightStarted;
}

void autoplay(benchmark::State& state, bool draw) {
    HeadlessGameOptions options;
    options.desktopHost = true;
    options.autoplay = true;
    HeadlessGame game(std::move(options));
    game.launch();
    if (!game.frameUntil([&game] { return fightUnderWay(game); }, 10000)) {
        state.SkipWithError("the bot never got into a fight");
        return;
    }
    for (auto _ : state) game.frame(draw);
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_AutoplayFrames(benchmark::State& state) { autoplay(state, false); }
void BM_AutoplayDrawnFrames(benchmark::State& state) { autoplay(state, true); }
BENCHMARK(BM_AutoplayFrames)
    ->Iterations(200000)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AutoplayDrawnFrames)
    ->Iterations(1500)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace varnok_bench

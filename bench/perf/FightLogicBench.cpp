// Figures 1 and 2: the logic of one frame of a busy fight, no drawing, and the heap
// allocations such a steady frame makes (there must be none). Every 45 frames the fight is
// put back where it started, outside the timing and outside the count.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "BusyFight.h"
#include "HeadlessGame.h"
#include "MallocCounter.h"
#include "game/MainBar.h"

namespace varnok_bench {

namespace {

int countNodes(const engine::Node& node) {
    int count = 1;
    for (const auto& child : node.getChildren()) count += countNodes(*child);
    return count;
}

int floatingLabels(PlayScene& screen) {
    int count = 0;
    for (const auto& child : screen.getChildren())
        if (dynamic_cast<engine::Label*>(child.get()) && child->getNumberOfRunningActions() > 0)
            ++count;
    return count;
}

void BM_BusyFightFrame(benchmark::State& state) {
    HeadlessGame game(HeadlessGameOptions{});
    BusyFight fight(game.engine());
    long allocations = 0;
    long mallocs = 0;
    int sinceRefresh = 0;
    for (auto _ : state) {
        if (sinceRefresh == BusyFight::kSteadyFrames) {
            state.PauseTiming();
            fight.refresh();
            sinceRefresh = 0;
            state.ResumeTiming();
        }
        const long before = allocationCount();
        const long mallocsBefore = mallocCount();
        game.engine().update();
        allocations += allocationCount() - before;
        mallocs += mallocCount() - mallocsBefore;
        ++sinceRefresh;
    }
    MainBar& bar = *fight.screen().mainBar;
    if (bar.playerCards.size() != 5 || bar.enemyCards.size() != 10 ||
        floatingLabels(fight.screen()) != 3)
        state.SkipWithError("the fight did not stay busy: a card or a label came or went");
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["mallocs_per_frame"] =
        static_cast<double>(mallocs) / static_cast<double>(state.iterations());
    state.counters["nodes"] = countNodes(*game.engine().director().getRunningScene());
}
BENCHMARK(BM_BusyFightFrame);

}  // namespace

}  // namespace varnok_bench

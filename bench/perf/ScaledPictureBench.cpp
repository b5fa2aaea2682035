// Figure 12: the combo explosion, whose picture is drawn at twice its size and changes
// frame every few frames, so a scaled picture of a new size keeps coming. Each state of the
// explosion is drawn three times with no logic between: with its scaled sizes new (the frame
// before drawn without it, so nothing of them is kept), with them asked for a second time
// (when a size that recurs is scaled once and kept), and with them reused. The figures are
// the medians over the explosion's states of the per-state ratios to the reusing frame, in
// the drawing thread's CPU time, which a neighbour on the machine does not take.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <vector>

#include "BusyFight.h"
#include "HeadlessGame.h"
#include "game/ComboBar.h"

namespace varnok_bench {

namespace {

constexpr int kExplosionZ = 5;  // where the play screen puts the explosion
constexpr int kStates = 60;     // the explosion lasts about 84 frames

double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

engine::Node* explosionOf(PlayScene& screen) {
    for (const auto& child : screen.getChildren())
        if (child->getLocalZOrder() == kExplosionZ) return child.get();
    return nullptr;
}

void BM_ComboExplosionDraw(benchmark::State& state) {
    HeadlessGame game{HeadlessGameOptions{}};
    BusyFight fight(game.engine());
    PlayScene& screen = fight.screen();
    screen.comboBar->comboCount = 5;
    screen.activeCombo();
    const engine::RefPtr<engine::Node> explosion =
        engine::RefPtr<engine::Node>::retain(explosionOf(screen));
    if (!explosion) {
        state.SkipWithError("the combo strike showed no explosion");
        return;
    }
    engine::Engine& engine = game.engine();
    auto timedDraw = [&] {
        const double start = threadSeconds();
        engine.draw();
        return threadSeconds() - start;
    };
    std::vector<double> fresh, second, reused, freshRatios, secondRatios;
    for (auto _ : state) {
        engine.update();
        explosion->setVisible(false);
        engine.draw();
        explosion->setVisible(true);
        const double a = timedDraw(), b = timedDraw(), c = timedDraw();
        fresh.push_back(a);
        second.push_back(b);
        reused.push_back(c);
        freshRatios.push_back(a / c);
        secondRatios.push_back(b / c);
        state.SetIterationTime(a);
    }
    state.counters["new_ratio_median"] = median(freshRatios);
    state.counters["second_ratio_median"] = median(secondRatios);
    std::sort(freshRatios.begin(), freshRatios.end());
    std::sort(secondRatios.begin(), secondRatios.end());
    state.counters["new_ratio_p90"] = freshRatios[freshRatios.size() * 9 / 10];
    state.counters["second_ratio_p90"] = secondRatios[secondRatios.size() * 9 / 10];
    state.counters["new_us"] = median(fresh) * 1e6;
    state.counters["second_us"] = median(second) * 1e6;
    state.counters["reused_us"] = median(reused) * 1e6;
}
BENCHMARK(BM_ComboExplosionDraw)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kStates);

}  // namespace

}  // namespace varnok_bench

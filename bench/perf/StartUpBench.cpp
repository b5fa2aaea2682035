// Figure 5: start-up, headless, from process start to the home screen's buttons, in fresh
// processes of this program, against what no start can beat: the engine's own start (up to
// the moment the first sheet is asked for) plus the seven interface sheets decoded one
// after another by a plain libpng program, in a fresh process of its own. The sheets'
// loads form a chain (each asked for when the one before is in), so the decodes cannot
// overlap; everything else the engine does for them should hide behind them. Each round
// runs the start-up and the decode in turn, the order alternating; the figure is the least
// start-up over the least own start plus the least decode, each the side's undisturbed
// time, and the median of the rounds' ratios is shown beside it. With
// deterministic loads off (as a player's window runs) the main thread never waits for the
// loader; with them on (scripted and test runs) it waits at the start of each frame while a
// sheet decodes, and that wait is reported too.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "ChildProbe.h"

namespace varnok_bench {

namespace {

// Enough rounds that each side has a few undisturbed ones however busy the machine is.
constexpr int kRounds = 25;

std::string clockText(double seconds) {
    char text[64];
    std::snprintf(text, sizeof text, "%.9f", seconds);
    return text;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

ChildProbe::Figures startUp(bool deterministic) {
    return ChildProbe::run({"--probe-startup", clockText(ChildProbe::monotonicSeconds()),
                            deterministic ? "deterministic" : "free"});
}

void BM_StartUp(benchmark::State& state) {
    const bool deterministic = state.range(0) != 0;
    std::vector<double> ratios, ready, launched, decode, waited, longestFrame, loadingWork;
    int round = 0;
    for (auto _ : state) {
        ChildProbe::Figures figures;
        ChildProbe::Figures yardstick;
        try {
            if (round % 2 == 0) yardstick = ChildProbe::run({"--probe-decode"});
            figures = startUp(deterministic);
            if (round % 2 != 0) yardstick = ChildProbe::run({"--probe-decode"});
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
            return;
        }
        ++round;
        if (figures["sheets"] != 7) {
            state.SkipWithError(
                "the home screen was ready before all seven interface sheets were in");
            return;
        }
        state.SetIterationTime(figures["ready_s"]);
        ready.push_back(figures["ready_s"]);
        launched.push_back(figures["launched_s"]);
        decode.push_back(yardstick["decode_s"]);
        ratios.push_back(figures["ready_s"] / (figures["launched_s"] + yardstick["decode_s"]));
        waited.push_back(figures["main_wait_s"]);
        longestFrame.push_back(figures["longest_frame_s"]);
        loadingWork.push_back(figures["loading_work_s"]);
    }
    std::sort(ratios.begin(), ratios.end());
    // Judged on each side's fastest round: a neighbour only ever adds time, so the least of
    // many rounds is each side undisturbed, where a round's ratio takes whatever the
    // neighbours did during it.
    state.counters["ratio_least"] = *std::min_element(ready.begin(), ready.end()) /
                                    (*std::min_element(launched.begin(), launched.end()) +
                                     *std::min_element(decode.begin(), decode.end()));
    state.counters["ratio_median"] = median(ratios);
    state.counters["ratio_lowest"] = ratios.front();
    state.counters["ratio_highest"] = ratios.back();
    state.counters["ready_ms"] = median(ready) * 1e3;
    state.counters["launched_ms"] = median(launched) * 1e3;
    state.counters["decode_ms"] = median(decode) * 1e3;
    state.counters["main_wait_ms"] = median(waited) * 1e3;
    state.counters["longest_frame_ms"] = median(longestFrame) * 1e3;
    state.counters["loading_work_ms"] = median(loadingWork) * 1e3;
}
BENCHMARK(BM_StartUp)
    ->ArgName("deterministic_loads")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(kRounds)
    ->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace varnok_bench

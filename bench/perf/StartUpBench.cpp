// Figure 5: start-up, headless, from process start to the home screen's buttons, in fresh
// processes of this program. With deterministic loads off (as a player's window runs) the
// main thread never waits for the loader; with them on (scripted and test runs) it waits at
// the start of each frame while a sheet decodes, and that wait is reported too.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <exception>
#include <string>

#include "ChildProbe.h"

namespace varnok_bench {

namespace {

std::string clockText(double seconds) {
    char text[64];
    std::snprintf(text, sizeof text, "%.9f", seconds);
    return text;
}

void BM_StartUp(benchmark::State& state) {
    const bool deterministic = state.range(0) != 0;
    double waited = 0;
    double longestFrame = 0;
    double loadingWork = 0;
    double engineUp = 0;
    for (auto _ : state) {
        ChildProbe::Figures figures;
        try {
            figures = ChildProbe::run({"--probe-startup", clockText(ChildProbe::monotonicSeconds()),
                                       deterministic ? "deterministic" : "free"});
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
            return;
        }
        if (figures["sheets"] != 7) {
            state.SkipWithError("the home screen was ready before all seven interface sheets were in");
            return;
        }
        state.SetIterationTime(figures["ready_s"]);
        waited += figures["main_wait_s"];
        longestFrame += figures["longest_frame_s"];
        loadingWork += figures["loading_work_s"];
        engineUp += figures["engine_s"];
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["main_wait_ms"] = waited / runs * 1e3;
    state.counters["longest_frame_ms"] = longestFrame / runs * 1e3;
    state.counters["loading_work_ms"] = loadingWork / runs * 1e3;
    state.counters["engine_ms"] = engineUp / runs * 1e3;
}
BENCHMARK(BM_StartUp)
    ->ArgName("deterministic_loads")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace varnok_bench

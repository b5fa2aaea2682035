// Figure 7: resident memory over ten minutes of autoplay (36000 frames), in a fresh process
// of this program: the peak, and minute ten against minute one. The perfect bot is the
// desktop program's default; the random bot also dies, gives up and retries, so screens
// come and go; the drawn run draws every tenth frame, so label pictures come and go too.
#include <benchmark/benchmark.h>

#include <exception>
#include <string>

#include "ChildProbe.h"

namespace varnok_bench {

namespace {

void tenMinutes(benchmark::State& state, const std::string& bot, int drawEvery) {
    ChildProbe::Figures figures;
    for (auto _ : state) {
        try {
            figures = ChildProbe::run({"--probe-memory", "10", bot, std::to_string(drawEvery)});
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
            return;
        }
    }
    const double first = figures["rss_minute_1"];
    const double tenth = figures["rss_minute_10"];
    state.counters["peak_mb"] = figures["peak"];
    state.counters["minute1_mb"] = first;
    state.counters["minute10_mb"] = tenth;
    state.counters["growth_pct"] = first > 0 ? (tenth - first) / first * 100.0 : 0.0;
    state.counters["highest_level"] = figures["highest_level"];
}

void BM_TenMinuteAutoplay(benchmark::State& state) { tenMinutes(state, "perfect", 0); }
void BM_TenMinuteRandomAutoplay(benchmark::State& state) { tenMinutes(state, "random", 0); }
void BM_TenMinuteDrawnAutoplay(benchmark::State& state) { tenMinutes(state, "perfect", 10); }
BENCHMARK(BM_TenMinuteAutoplay)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TenMinuteRandomAutoplay)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TenMinuteDrawnAutoplay)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace varnok_bench

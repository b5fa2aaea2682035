// Keeping the runs: times come in the benchmark's own unit and go back to seconds here.
#include "FigureReporter.h"

namespace varnok_bench {

void FigureReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        if (run.run_type != Run::RT_Iteration) continue;
        BenchResult result;
        result.realSeconds =
            run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        result.cpuSeconds =
            run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        for (const auto& [name, counter] : run.counters) result.counters[name] = counter.value;
        if (run.error_occurred)
            result.error = run.error_message.empty() ? "failed" : run.error_message;
        results_[run.benchmark_name()] = result;
    }
    ConsoleReporter::ReportRuns(runs);
}

}  // namespace varnok_bench

// The console reporter, keeping each benchmark's result on the side for the figure table.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace varnok_bench {

struct BenchResult {
    double realSeconds = 0;  // per iteration (for manual-time benchmarks: the manual time)
    double cpuSeconds = 0;   // per iteration, as the benchmark measures CPU time
    std::map<std::string, double> counters;
    std::string error;  // non-empty when the benchmark skipped itself with an error
};

class FigureReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal: a log file gets plain text.
    explicit FigureReporter(bool colour) : ConsoleReporter(colour ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override;

    // By full benchmark name, as the console shows it.
    const std::map<std::string, BenchResult>& results() const { return results_; }

private:
    std::map<std::string, BenchResult> results_;
};

}  // namespace varnok_bench

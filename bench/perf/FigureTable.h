// The figures beside their targets, worked out from one run of the benchmarks: what
// was measured, the target, the measured value over the target, and PASS or FAIL.
#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "FigureReporter.h"

namespace varnok_bench {

class FigureTable {
public:
    explicit FigureTable(const std::map<std::string, BenchResult>& results);

    // Prints the table; returns true when every figure passed (an info row never fails).
    bool print(std::FILE* out) const;

private:
    enum class Verdict { Pass, Fail, Info, Missing };
    struct Row {
        std::string figure;
        std::string measured;
        std::string target;
        double ratio = -1;  // measured / target; negative when it has no meaning
        Verdict verdict = Verdict::Missing;
    };

    // The run whose name starts with `prefix`; null (and a Missing row) when none ran
    // or it ended in an error.
    const BenchResult* find(const std::string& prefix) const;
    double counter(const BenchResult& result, const std::string& name) const;

    void addLogicRows();
    void addDrawRows();
    void addSheetMemoryRows();
    void addGpuRows();
    void addScaledPictureRows();
    void addGpuCpuRows();
    void addLabelRows();
    void addStartUpRows();
    void addSimulationRows();
    void addMemoryRows();
    void addScreenshotRows();
    void addMissing(const std::string& figure, const std::string& prefix);

    const std::map<std::string, BenchResult>& results_;
    std::vector<Row> rows_;
};

}  // namespace varnok_bench

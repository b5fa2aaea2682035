// The program's entry: the benchmarks, or one of the probes that the start-up and memory
// benchmarks start as fresh processes of this same program.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "FigureReporter.h"
#include "FigureTable.h"
#include "MemoryProbe.h"
#include "StartUpProbe.h"

namespace {

// --probe-startup SPAWNED_AT deterministic|free
int startUpProbe(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: perf_bench --probe-startup SPAWNED_AT deterministic|free\n");
        return 2;
    }
    return varnok_bench::StartUpProbe::run(std::stod(argv[2]),
                                           std::string(argv[3]) == "deterministic");
}

// --probe-memory MINUTES perfect|random DRAW_EVERY
int memoryProbe(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr,
                     "usage: perf_bench --probe-memory MINUTES perfect|random DRAW_EVERY\n");
        return 2;
    }
    return varnok_bench::MemoryProbe::run(std::stol(argv[2]), std::string(argv[3]) == "random",
                                          std::stoi(argv[4]));
}

// Takes our own --figures flag out of argv, where the benchmark library would refuse it.
bool takeFiguresFlag(int& argc, char** argv) {
    bool found = false;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--figures")
            found = true;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    return found;
}

}  // namespace

// --figures: after the benchmarks, the table of the seven figures; the exit status is 1
// when one of them missed its target.
int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "--probe-startup") return startUpProbe(argc, argv);
    if (mode == "--probe-memory") return memoryProbe(argc, argv);
    if (mode == "--probe-decode") return varnok_bench::StartUpProbe::decodeSheets();
    const bool figures = takeFiguresFlag(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    varnok_bench::FigureReporter reporter(isatty(STDOUT_FILENO) != 0);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (!figures) return 0;
    return varnok_bench::FigureTable(reporter.results()).print(stdout) ? 0 : 1;
}

// Runs this program again as a fresh process in one of its probe modes and reads back the
// figures it prints, one "name value" pair a line. Start-up and resident memory are only
// honest in a process that has done nothing else before.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace varnok_bench {

class ChildProbe {
public:
    using Figures = std::map<std::string, double>;

    // Seconds on the monotonic clock, the one both sides of a probe read.
    static double monotonicSeconds();

    // Starts `/proc/self/exe args...`, waits for it and returns what it printed. Throws
    // std::runtime_error naming the probe when it cannot start or does not exit with 0.
    static Figures run(const std::vector<std::string>& args);

    // The probe side: prints one figure.
    static void report(const std::string& name, double value);
};

}  // namespace varnok_bench

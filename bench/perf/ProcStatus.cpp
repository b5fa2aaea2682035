// Reading VmRSS and VmHWM; both are given in kB on their own lines.
#include "ProcStatus.h"

#include <fstream>
#include <stdexcept>
#include <string>

namespace varnok_bench {

namespace {

double fieldMb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    if (!status) throw std::runtime_error("cannot read /proc/self/status");
    std::string line;
    const std::string prefix = field + ":";
    while (std::getline(status, line))
        if (line.compare(0, prefix.size(), prefix) == 0)
            return std::stod(line.substr(prefix.size())) / 1024.0;
    throw std::runtime_error("/proc/self/status has no " + field + " line");
}

}  // namespace

double ProcStatus::residentMb() { return fieldMb("VmRSS"); }

double ProcStatus::peakResidentMb() { return fieldMb("VmHWM"); }

}  // namespace varnok_bench

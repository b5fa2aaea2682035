// Reads VmRSS and VmHWM from /proc/self/status; writing 5 to /proc/self/clear_refs sets
// the high-water mark back to the current resident size.
#include "ResidentPeak.h"

#include <fstream>
#include <string>

namespace varnok_test {

namespace {

size_t statusKilobytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0) return std::stoul(line.substr(field.size() + 1));
    return 0;
}

}  // namespace

ResidentPeak::ResidentPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.close();
    reset_ = !clear.fail();
    startBytes_ = statusKilobytes("VmRSS") * 1024;
}

size_t ResidentPeak::grownBytes() const {
    const size_t peak = statusKilobytes("VmHWM") * 1024;
    return peak > startBytes_ ? peak - startBytes_ : 0;
}

}  // namespace varnok_test

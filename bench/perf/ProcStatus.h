// This process's memory as the kernel counts it, from /proc/self/status.
#pragma once

namespace varnok_bench {

class ProcStatus {
public:
    // Resident size now and at its highest, in megabytes (2^20 bytes). Throws
    // std::runtime_error when the file or the field cannot be read.
    static double residentMb();
    static double peakResidentMb();
};

}  // namespace varnok_bench

// The most resident memory the process reached since a starting point: the kernel's own
// high-water mark (VmHWM), reset when this is constructed, so that a read that loads a
// gigabyte for a moment is seen even after the memory is given back.
#pragma once

#include <cstddef>

namespace varnok_test {

class ResidentPeak {
public:
    ResidentPeak();
    // How far the peak rose above the resident memory at construction, in bytes.
    size_t grownBytes() const;
    // False when the kernel refused the reset: the peak then may predate construction and
    // grownBytes() overstates, never understates.
    bool wasReset() const { return reset_; }

private:
    size_t startBytes_ = 0;
    bool reset_ = false;
};

}  // namespace varnok_test

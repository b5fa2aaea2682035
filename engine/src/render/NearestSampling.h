// Which source pixel each pixel of a picture drawn at another size shows: SDL's software
// blitter samples the nearest one by this sixteen-bit fixed-point walk, and the engine walks
// the same way, so a picture it scales itself comes out as SDL's would, on every processor.
#pragma once

#include <cstdint>

namespace engine {

class NearestSampling {
public:
    // From `from` source pixels to `to` drawn ones (both above 0).
    NearestSampling(int from, int to)
        : from_(from), step_((static_cast<uint32_t>(from) << 16) / to) {}

    // The source pixel (0 to from - 1) that drawn pixel `at` (0 to to - 1) shows.
    int sourceOf(int at) const {
        return static_cast<int>((step_ / 2 + static_cast<uint32_t>(at) * step_) >> 16);
    }

    // Drawn pixels `first` to `first + count - 1` of a row, from the source row `row`: four
    // bytes a pixel, into `out`.
    void sampleRow(const uint8_t* row, int first, int count, uint8_t* out) const;

private:
    // Read only where a step of eight pixels loads its source pixels at once (x86-64): the
    // load must stop at the row's end.
    [[maybe_unused]] int from_;
    uint32_t step_;
};

}  // namespace engine

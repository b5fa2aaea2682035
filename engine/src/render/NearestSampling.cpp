// The walk accumulates in 32 bits as SDL's does; a picture's sides stay far below the size
// where it would wrap.
#include "render/NearestSampling.h"

#include <cstring>

namespace engine {

void NearestSampling::sampleRow(const uint8_t* row, int first, int count, uint8_t* out) const {
    uint32_t position = step_ / 2 + static_cast<uint32_t>(first) * step_;
    for (int i = 0; i < count; ++i, position += step_)
        std::memcpy(out + static_cast<size_t>(i) * 4, row + static_cast<size_t>(position >> 16) * 4,
                    4);
}

}  // namespace engine

// Which pixels of a picture are fully opaque, one bit each, so that the parts of a sheet
// that hide what lies behind them can be copied without blending.
#pragma once

#include <cstdint>
#include <vector>

#include "base/Rect.h"
#include "render/Image.h"

namespace engine {

class OpacityMask {
public:
    OpacityMask() = default;  // knows nothing: no rectangle is opaque
    explicit OpacityMask(const Image& image);
    // Every pixel opaque: a picture drawn over an opaque clear.
    static OpacityMask solid(int width, int height);

    // True when every pixel of `texels` (whole pixels, inside the picture) has alpha 255.
    bool isOpaque(const Rect& texels) const;
    bool isEmpty() const { return bits_.empty(); }
    size_t byteSize() const { return bits_.size() * sizeof(uint64_t); }

private:
    bool rowOpaque(int row, int first, int last) const;

    int width_ = 0;
    int height_ = 0;
    int wordsPerRow_ = 0;
    std::vector<uint64_t> bits_;
};

}  // namespace engine

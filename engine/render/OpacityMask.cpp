// The mask is made once per picture when it becomes a texture; asking about a rectangle
// reads a few words per row.
#include "render/OpacityMask.h"

#include <algorithm>
#include <cmath>

namespace engine {

OpacityMask::OpacityMask(const Image& image)
    : width_(image.width), height_(image.height), wordsPerRow_((image.width + 63) / 64) {
    if (width_ <= 0 || height_ <= 0 || image.rgba.size() < static_cast<size_t>(width_) * height_ * 4) {
        *this = OpacityMask();
        return;
    }
    bits_.assign(static_cast<size_t>(wordsPerRow_) * height_, 0);
    const uint8_t* alpha = image.rgba.data() + 3;
    for (int y = 0; y < height_; ++y) {
        uint64_t* row = &bits_[static_cast<size_t>(y) * wordsPerRow_];
        for (int x = 0; x < width_; ++x, alpha += 4)
            if (*alpha == 255) row[x / 64] |= uint64_t{1} << (x % 64);
    }
}

OpacityMask OpacityMask::solid(int width, int height) {
    OpacityMask mask;
    if (width <= 0 || height <= 0) return mask;
    mask.width_ = width;
    mask.height_ = height;
    mask.wordsPerRow_ = (width + 63) / 64;
    mask.bits_.assign(static_cast<size_t>(mask.wordsPerRow_) * height, ~uint64_t{0});
    return mask;
}

bool OpacityMask::rowOpaque(int row, int first, int last) const {
    const uint64_t* words = &bits_[static_cast<size_t>(row) * wordsPerRow_];
    for (int x = first; x <= last;) {
        const int bit = x % 64;
        const int span = std::min(64 - bit, last - x + 1);
        const uint64_t want = span == 64 ? ~uint64_t{0} : ((uint64_t{1} << span) - 1) << bit;
        if ((words[x / 64] & want) != want) return false;
        x += span;
    }
    return true;
}

bool OpacityMask::isOpaque(const Rect& texels) const {
    if (bits_.empty()) return false;
    const long left = std::lround(texels.origin.x);
    const long top = std::lround(texels.origin.y);
    const long right = std::lround(texels.origin.x + texels.size.width);
    const long bottom = std::lround(texels.origin.y + texels.size.height);
    if (left < 0 || top < 0 || right > width_ || bottom > height_ || left >= right || top >= bottom) return false;
    for (long y = top; y < bottom; ++y)
        if (!rowOpaque(static_cast<int>(y), static_cast<int>(left), static_cast<int>(right - 1))) return false;
    return true;
}

}  // namespace engine

// Which pixels of a picture are fully opaque and which are fully transparent, one bit each,
// so that the parts of a sheet that hide what lies behind them can be copied without
// blending and the parts that show nothing need not be drawn at all.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Rect.h"
#include "engine/render/Image.h"

namespace engine {

class OpacityMask {
public:
    // Pixels begin..end-1 of one row.
    struct Span {
        int begin = 0;
        int end = 0;
        int length() const { return end - begin; }
        bool empty() const { return end <= begin; }
    };

    OpacityMask() = default;  // knows nothing: no rectangle is opaque, none transparent
    explicit OpacityMask(const Image& image);
    // From any picture in memory: `alpha` is the first pixel's alpha byte, `pixelBytes`
    // and `rowBytes` the steps to the next pixel and the next row.
    static OpacityMask fromAlpha(int width, int height, const uint8_t* alpha, int pixelBytes,
                                 int rowBytes);
    // Every pixel opaque: a picture drawn over an opaque clear.
    static OpacityMask solid(int width, int height);
    // Room for a picture whose rows arrive one by one (a decoder's), every pixel transparent
    // until markRow learns better; a decoder marks each row while it is still in the cache.
    static OpacityMask forRows(int width, int height);
    // Learns row `row` (inside the picture) from its RGBA8 pixels, `width()` of them.
    void markRow(int row, const uint8_t* rgba);

    // True when every pixel of `texels` (whole pixels, inside the picture) has alpha 255.
    bool isOpaque(const Rect& texels) const;
    bool isEmpty() const { return opaque_.empty(); }
    int width() const { return width_; }
    int height() const { return height_; }
    size_t byteSize() const { return (opaque_.size() + shown_.size()) * sizeof(uint64_t); }

    // Within pixels left..right-1 of `row` (which the caller keeps inside the picture):
    // from the first to the last pixel that is not wholly transparent, empty when all are;
    // and the longest run of fully opaque pixels, the leftmost of equals.
    Span shownSpan(int row, int left, int right) const;
    Span longestOpaqueRun(int row, int left, int right) const;

private:
    const uint64_t* rowOf(const std::vector<uint64_t>& plane, int row) const {
        return &plane[static_cast<size_t>(row) * wordsPerRow_];
    }

    int width_ = 0;
    int height_ = 0;
    int wordsPerRow_ = 0;
    std::vector<uint64_t> opaque_;  // alpha 255
    std::vector<uint64_t> shown_;   // alpha above 0
};

}  // namespace engine

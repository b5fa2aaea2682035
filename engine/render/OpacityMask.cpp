// The mask is made once per picture when it becomes a texture; questions about a row read
// a word of 64 pixels at a time.
#include "engine/render/OpacityMask.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>

namespace engine {

namespace {

// Packs two facts about each pixel, alpha equal to 255 and alpha above 0, into two bit planes, and
// answers questions by scanning a stretch of one row. Both planes share one layout: a row starts
// on a fresh word, and pixel x is bit x % 64 of word x / 64, counted from the lowest bit. The
// constructor and fromAlpha fill the planes from alpha bytes, while solid sets them outright. The
// queries test for empty planes before they touch a row.
constexpr int kBits = 64;

// Bits from..to-1 of one 64-pixel word, set.
uint64_t bitsBetween(int from, int to) {
    // Shifting a 64-bit value by 64 is undefined, so a range that reaches the word's end takes all
    // ones instead. For 3..6, upTo is 0b111111 and the second mask leaves 0b111000.
    const uint64_t upTo = to >= kBits ? ~uint64_t{0} : (uint64_t{1} << to) - 1;
    return upTo & (~uint64_t{0} << from);
}

// The first pixel in from..to-1 whose bit is `value`, or `to`.
int nextWith(const uint64_t* row, int from, int to, bool value) {
    for (int x = from; x < to;) {
        const int word = x / kBits;
        const int wordEnd = std::min(to, (word + 1) * kBits);
        // Inverting the word turns the search for a clear bit into one for a set bit.
        const uint64_t bits = (value ? row[word] : ~row[word]) & bitsBetween(x % kBits, wordEnd - word * kBits);
        if (bits) return word * kBits + std::countr_zero(bits);
        x = wordEnd;
    }
    return to;
}

// One past the last pixel in from..to-1 whose bit is set, or `from`.
int endOfSet(const uint64_t* row, int from, int to) {
    for (int end = to; end > from;) {
        const int word = (end - 1) / kBits;
        const int wordStart = std::max(from, word * kBits);
        const uint64_t bits = row[word] & bitsBetween(wordStart - word * kBits, end - word * kBits);
        // If bit 5 is the highest one set, there are 58 leading zeros, and 64 - 58 gives 6, one
        // past it.
        if (bits) return word * kBits + kBits - std::countl_zero(bits);
        end = wordStart;
    }
    return from;
}

}  // namespace

OpacityMask::OpacityMask(const Image& image) {
    // The cast widens the product before it is multiplied out. A picture with too few bytes leaves
    // the mask empty.
    if (image.width > 0 && image.height > 0 && image.rgba.size() >= static_cast<size_t>(image.width) * image.height * 4)
        *this = fromAlpha(image.width, image.height, image.rgba.data() + 3, 4, image.width * 4);
}

OpacityMask OpacityMask::fromAlpha(int width, int height, const uint8_t* alpha, int pixelBytes, int rowBytes) {
    OpacityMask mask;
    if (width <= 0 || height <= 0 || !alpha) return mask;
    mask.width_ = width;
    mask.height_ = height;
    mask.wordsPerRow_ = (width + kBits - 1) / kBits;
    mask.opaque_.assign(static_cast<size_t>(mask.wordsPerRow_) * height, 0);
    mask.shown_.assign(mask.opaque_.size(), 0);
    for (int y = 0; y < height; ++y) {
        uint64_t* opaqueRow = &mask.opaque_[static_cast<size_t>(y) * mask.wordsPerRow_];
        uint64_t* shownRow = &mask.shown_[static_cast<size_t>(y) * mask.wordsPerRow_];
        // The offset is worked out in ptrdiff_t, so a tall picture does not overflow int.
        const uint8_t* a = alpha + static_cast<ptrdiff_t>(y) * rowBytes;
        for (int x = 0; x < width; ++x, a += pixelBytes) {
            const uint64_t bit = uint64_t{1} << (x % kBits);
            if (*a == 255) opaqueRow[x / kBits] |= bit;
            if (*a != 0) shownRow[x / kBits] |= bit;
        }
    }
    return mask;
}

OpacityMask OpacityMask::solid(int width, int height) {
    OpacityMask mask;
    if (width <= 0 || height <= 0) return mask;
    mask.width_ = width;
    mask.height_ = height;
    mask.wordsPerRow_ = (width + kBits - 1) / kBits;
    // This also sets the padding bits past the width, which the queries leave out by stopping at
    // `right`.
    mask.opaque_.assign(static_cast<size_t>(mask.wordsPerRow_) * height, ~uint64_t{0});
    mask.shown_ = mask.opaque_;
    return mask;
}

bool OpacityMask::isOpaque(const Rect& texels) const {
    if (opaque_.empty()) return false;
    // Edges are rounded, not sizes: origin 10.4 with width 5.2 covers 10..16, since 15.6 rounds to
    // 16.
    const long left = std::lround(texels.origin.x);
    const long top = std::lround(texels.origin.y);
    const long right = std::lround(texels.origin.x + texels.size.width);
    const long bottom = std::lround(texels.origin.y + texels.size.height);
    if (left < 0 || top < 0 || right > width_ || bottom > height_ || left >= right || top >= bottom) return false;
    for (long y = top; y < bottom; ++y) {
        const uint64_t* row = rowOf(opaque_, static_cast<int>(y));
        if (nextWith(row, static_cast<int>(left), static_cast<int>(right), false) != right) return false;
    }
    return true;
}

OpacityMask::Span OpacityMask::shownSpan(int row, int left, int right) const {
    if (shown_.empty()) return {left, right};  // nothing known: all of it may show
    const uint64_t* bits = rowOf(shown_, row);
    const int begin = nextWith(bits, left, right, true);
    if (begin == right) return {};
    return {begin, endOfSet(bits, begin, right)};
}

OpacityMask::Span OpacityMask::longestOpaqueRun(int row, int left, int right) const {
    if (opaque_.empty()) return {};
    const uint64_t* bits = rowOf(opaque_, row);
    Span longest;
    // Each pass jumps over a run and the gap after it. With pixels 1-2 and 5-8 opaque, {1, 3} is
    // replaced by {5, 9}.
    for (int x = nextWith(bits, left, right, true); x < right;) {
        const int end = nextWith(bits, x, right, false);
        if (end - x > longest.length()) longest = {x, end};
        x = nextWith(bits, end, right, true);
    }
    return longest;
}

}  // namespace engine

// The mask is made once per picture when it becomes a texture; questions about a row read
// a word of 64 pixels at a time.
#include "engine/render/OpacityMask.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace engine {

namespace {

constexpr int kBits = 64;

// Bits from..to-1 of one 64-pixel word, set.
uint64_t bitsBetween(int from, int to) {
    const uint64_t upTo = to >= kBits ? ~uint64_t{0} : (uint64_t{1} << to) - 1;
    return upTo & (~uint64_t{0} << from);
}

// The first pixel in from..to-1 whose bit is `value`, or `to`.
int nextWith(const uint64_t* row, int from, int to, bool value) {
    for (int x = from; x < to;) {
        const int word = x / kBits;
        const int wordEnd = std::min(to, (word + 1) * kBits);
        const uint64_t bits =
            (value ? row[word] : ~row[word]) & bitsBetween(x % kBits, wordEnd - word * kBits);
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
        if (bits) return word * kBits + kBits - std::countl_zero(bits);
        end = wordStart;
    }
    return from;
}

// Bits 0..count-1 of `opaque` and `shown` for `count` (at most 64) pixels whose alpha bytes
// lie `step` bytes apart, one at a time.
void markWordByPixel(const uint8_t* alpha, int step, int count, uint64_t& opaque, uint64_t& shown) {
    uint64_t o = 0;
    uint64_t s = 0;
    for (int i = 0; i < count; ++i) {
        const uint8_t a = alpha[static_cast<ptrdiff_t>(i) * step];
        o |= uint64_t{a == 255} << i;
        s |= uint64_t{a != 0} << i;
    }
    opaque = o;
    shown = s;
}

#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
// The same for 64 whole RGBA8 pixels from `rgba`, sixteen at a time in the compiler's vector
// types (SSE2 on x86-64, NEON on arm64): each pixel's alpha is the top byte of its 32 bits.
// Sheets mix opaque, transparent and edge pixels too finely for a branch a pixel to guess.
using Lanes = uint32_t __attribute__((vector_size(16)));

void markWholeWord(const uint8_t* rgba, uint64_t& opaque, uint64_t& shown) {
    // Pixel k of sixteen sets bit k when opaque and bit 16 + k when shown, so that one
    // reduction of the lanes gives both.
    static const Lanes kOpaque[4] = {
        {1, 2, 4, 8}, {16, 32, 64, 128}, {256, 512, 1024, 2048}, {4096, 8192, 16384, 32768}};
    static const Lanes kShown[4] = {kOpaque[0] << 16, kOpaque[1] << 16, kOpaque[2] << 16,
                                    kOpaque[3] << 16};
    uint64_t o = 0;
    uint64_t s = 0;
    for (int group = 0; group < 4; ++group) {
        Lanes bits = {0, 0, 0, 0};
        for (int quarter = 0; quarter < 4; ++quarter) {
            Lanes pixels;
            std::memcpy(&pixels, rgba + (group * 16 + quarter * 4) * 4, sizeof pixels);
            const Lanes alpha = pixels >> 24;
            bits |= reinterpret_cast<Lanes>(alpha == 255) & kOpaque[quarter];
            bits |= reinterpret_cast<Lanes>(alpha != 0) & kShown[quarter];
        }
        const uint32_t both = bits[0] | bits[1] | bits[2] | bits[3];
        o |= uint64_t{both & 0xffff} << (group * 16);
        s |= uint64_t{both >> 16} << (group * 16);
    }
    opaque = o;
    shown = s;
}
#endif

void markWord(const uint8_t* alpha, int step, int count, uint64_t& opaque, uint64_t& shown) {
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    if (step == 4 && count == kBits) return markWholeWord(alpha - 3, opaque, shown);
#endif
    markWordByPixel(alpha, step, count, opaque, shown);
}

}  // namespace

OpacityMask::OpacityMask(const Image& image) {
    if (image.width > 0 && image.height > 0 &&
        image.rgba.size() >= static_cast<size_t>(image.width) * image.height * 4)
        *this = fromAlpha(image.width, image.height, image.rgba.data() + 3, 4, image.width * 4);
}

OpacityMask OpacityMask::forRows(int width, int height) {
    OpacityMask mask;
    if (width <= 0 || height <= 0) return mask;
    mask.width_ = width;
    mask.height_ = height;
    mask.wordsPerRow_ = (width + kBits - 1) / kBits;
    mask.opaque_.assign(static_cast<size_t>(mask.wordsPerRow_) * height, 0);
    mask.shown_.assign(mask.opaque_.size(), 0);
    return mask;
}

void OpacityMask::markRow(int row, const uint8_t* rgba) {
    uint64_t* opaqueRow = &opaque_[static_cast<size_t>(row) * wordsPerRow_];
    uint64_t* shownRow = &shown_[static_cast<size_t>(row) * wordsPerRow_];
    for (int word = 0; word < wordsPerRow_; ++word)
        markWord(rgba + static_cast<ptrdiff_t>(word) * kBits * 4 + 3, 4,
                 std::min(kBits, width_ - word * kBits), opaqueRow[word], shownRow[word]);
}

OpacityMask OpacityMask::fromAlpha(int width, int height, const uint8_t* alpha, int pixelBytes,
                                   int rowBytes) {
    if (width <= 0 || height <= 0 || !alpha) return {};
    OpacityMask mask = forRows(width, height);
    for (int y = 0; y < height; ++y) {
        const uint8_t* a = alpha + static_cast<ptrdiff_t>(y) * rowBytes;
        for (int word = 0; word < mask.wordsPerRow_; ++word)
            markWord(a + static_cast<ptrdiff_t>(word) * kBits * pixelBytes, pixelBytes,
                     std::min(kBits, width - word * kBits),
                     mask.opaque_[static_cast<size_t>(y) * mask.wordsPerRow_ + word],
                     mask.shown_[static_cast<size_t>(y) * mask.wordsPerRow_ + word]);
    }
    return mask;
}

OpacityMask OpacityMask::solid(int width, int height) {
    OpacityMask mask;
    if (width <= 0 || height <= 0) return mask;
    mask.width_ = width;
    mask.height_ = height;
    mask.wordsPerRow_ = (width + kBits - 1) / kBits;
    mask.opaque_.assign(static_cast<size_t>(mask.wordsPerRow_) * height, ~uint64_t{0});
    mask.shown_ = mask.opaque_;
    return mask;
}

bool OpacityMask::isOpaque(const Rect& texels) const {
    if (opaque_.empty()) return false;
    const long left = std::lround(texels.origin.x);
    const long top = std::lround(texels.origin.y);
    const long right = std::lround(texels.origin.x + texels.size.width);
    const long bottom = std::lround(texels.origin.y + texels.size.height);
    if (left < 0 || top < 0 || right > width_ || bottom > height_ || left >= right || top >= bottom)
        return false;
    for (long y = top; y < bottom; ++y) {
        const uint64_t* row = rowOf(opaque_, static_cast<int>(y));
        if (nextWith(row, static_cast<int>(left), static_cast<int>(right), false) != right)
            return false;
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
    for (int x = nextWith(bits, left, right, true); x < right;) {
        const int end = nextWith(bits, x, right, false);
        if (end - x > longest.length()) longest = {x, end};
        x = nextWith(bits, end, right, true);
    }
    return longest;
}

}  // namespace engine

// Two pixels a step in sixteen-bit lanes, two steps at a time. GCC's and Clang's vector types turn
// into SSE2 on x86-64 and NEON on arm64 from the same source; every lane computes
//   s = s * modulation / 255                       (colour and alpha modulation)
//   s.rgb = s.rgb * s.a / 255                      (straight alpha made premultiplied)
//   d = s + (255 - s.a) * d / 255                  (alpha too: d.a = s.a + (255 - s.a) * d.a / 255)
// with every division rounded down, as the scalar formula does.
#include "render/PixelBlend.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#define VARNOK_WIDE_LANES 1
#endif

namespace engine {

namespace {

// Eight lanes of sixteen bits: two pixels, in one SSE2 or NEON register.
using Bytes8 = uint8_t __attribute__((vector_size(8)));
using Lanes = uint16_t __attribute__((vector_size(16)));

constexpr int kPixelsPerLanes = 2;
constexpr int kPixelsPerStep = 2 * kPixelsPerLanes;

// x / 255 rounded down, for x up to 255 * 255. Where SSE2 has a multiply that keeps the
// high half, it is the high half of (x + 1) * 257, also exact: two steps where the other
// form takes four, in the blend's three divisions a lane. NEON has no such multiply on
// sixteen-bit lanes, so arm64 keeps the other form; the two agree on every x.
#if defined(__SSE2__)
inline Lanes quotient255(Lanes x) {
    return reinterpret_cast<Lanes>(
        _mm_mulhi_epu16(reinterpret_cast<__m128i>(x + 1), _mm_set1_epi16(257)));
}
#else
inline Lanes quotient255(Lanes x) { return (x + 1 + (x >> 8)) >> 8; }
#endif

inline Lanes widen(const uint8_t* bytes) {
    Bytes8 packed;
    std::memcpy(&packed, bytes, sizeof packed);
    return __builtin_convertvector(packed, Lanes);
}

inline void narrow(Lanes lanes, uint8_t* bytes) {
    const Bytes8 packed = __builtin_convertvector(lanes, Bytes8);
    std::memcpy(bytes, &packed, sizeof packed);
}

struct Factors {
    Lanes modulation;
    Lanes colourLanes;     // all ones in the colour lanes
    Lanes alphaLaneWhole;  // 255 in the alpha lanes
};

// Two pixels of `source` over two of `target`. Unmodulated, the first step is left out:
// x * 255 / 255 is x.
template <bool kModulated>
inline void blendLanes(const Factors& f, const uint8_t* source, uint8_t* target) {
    Lanes s = widen(source);
    if constexpr (kModulated) s = quotient255(s * f.modulation);
    const Lanes alpha = __builtin_shufflevector(s, s, 3, 3, 3, 3, 7, 7, 7, 7);
    // The alpha lane keeps the source's alpha where the colour lanes are premultiplied by it.
    const Lanes premultiplied = quotient255(s * ((alpha & f.colourLanes) | f.alphaLaneWhole));
    narrow(premultiplied + quotient255((255 - alpha) * widen(target)), target);
}

// The alpha bytes of two pixels read as one little-endian word.
constexpr uint64_t kAlphaBytes = 0xff000000ff000000ull;
static_assert(std::endian::native == std::endian::little, "pixels are read as little-endian words");

// Most pixels of a sprite's blended parts are wholly transparent or, unmodulated, wholly
// opaque, four at a time: those are left alone or copied, which the formula would give too.
template <bool kModulated>
int blendSteps(const Factors& f, const uint8_t* source, uint8_t* target, int count) {
    int x = 0;
    for (; x + kPixelsPerStep <= count; x += kPixelsPerStep) {
        uint64_t words[2];
        std::memcpy(words, source + 4 * x, sizeof words);
        if (((words[0] | words[1]) & kAlphaBytes) == 0) continue;
        if (!kModulated && (words[0] & words[1] & kAlphaBytes) == kAlphaBytes) {
            std::memcpy(target + 4 * x, words, sizeof words);
            continue;
        }
        blendLanes<kModulated>(f, source + 4 * x, target + 4 * x);
        blendLanes<kModulated>(f, source + 4 * (x + kPixelsPerLanes),
                               target + 4 * (x + kPixelsPerLanes));
    }
    return x;
}

// The last one to three pixels of a row through the same lanes, by way of a whole step of
// scratch: the pixels past the row's end are transparent there and never written back.
// Pixel by pixel the tail cost as much as the rest of a narrow row.
template <bool kModulated>
void blendTail(const Factors& f, const uint8_t* source, uint8_t* target, int count) {
    alignas(16) uint8_t from[4 * kPixelsPerStep] = {};
    alignas(16) uint8_t to[4 * kPixelsPerStep] = {};
    for (int i = 0; i < count; ++i) {
        std::memcpy(from + 4 * i, source + 4 * i, 4);
        std::memcpy(to + 4 * i, target + 4 * i, 4);
    }
    blendLanes<kModulated>(f, from, to);
    if (count > kPixelsPerLanes)
        blendLanes<kModulated>(f, from + 4 * kPixelsPerLanes, to + 4 * kPixelsPerLanes);
    for (int i = 0; i < count; ++i) std::memcpy(target + 4 * i, to + 4 * i, 4);
}

template <bool kModulated>
void blendAll(const Factors& f, const uint8_t* source, uint8_t* target, int count) {
    const int x = blendSteps<kModulated>(f, source, target, count);
    if (x < count) blendTail<kModulated>(f, source + 4 * x, target + 4 * x, count - x);
}

#if VARNOK_WIDE_LANES
// AVX2: a whole step of four pixels in one register of sixteen sixteen-bit lanes, by the
// same formula and the same exact division as the narrow lanes, so the same bytes. Every
// function here is built for AVX2 alone and is reached only when the processor has it.
#define VARNOK_AVX2 __attribute__((target("avx2")))

struct WideFactors {
    __m256i modulation;
    __m256i colourLanes;
    __m256i alphaLaneWhole;
    __m256i alphaEverywhere;  // picks each pixel's alpha lane into all four of its lanes
};

// Four pixels' lanes, each pixel's four lanes holding c0 to c3.
VARNOK_AVX2 inline __m256i fourTimes(int16_t c0, int16_t c1, int16_t c2, int16_t c3) {
    return _mm256_setr_epi16(c0, c1, c2, c3, c0, c1, c2, c3, c0, c1, c2, c3, c0, c1, c2, c3);
}

VARNOK_AVX2 inline WideFactors wideFactors(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    const __m128i alphaBytes =
        _mm_setr_epi8(6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15);
    return {fourTimes(r, g, b, a), fourTimes(-1, -1, -1, 0), fourTimes(0, 0, 0, 255),
            _mm256_broadcastsi128_si256(alphaBytes)};
}

VARNOK_AVX2 inline __m256i wideQuotient255(__m256i x) {
    return _mm256_mulhi_epu16(_mm256_add_epi16(x, _mm256_set1_epi16(1)), _mm256_set1_epi16(257));
}

VARNOK_AVX2 inline __m256i widenFour(const uint8_t* bytes) {
    return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)));
}

// Every lane holds 0 to 255, so saturating to bytes narrows exactly.
VARNOK_AVX2 inline __m128i narrowFour(__m256i lanes) {
    return _mm_packus_epi16(_mm256_castsi256_si128(lanes), _mm256_extracti128_si256(lanes, 1));
}

// Four source pixels `s` over four target pixels `d`, both widened to sixteen-bit lanes;
// the blended pixels' bytes.
template <bool kModulated>
VARNOK_AVX2 inline __m128i blendedFour(const WideFactors& f, __m256i s, __m256i d) {
    if constexpr (kModulated) s = wideQuotient255(_mm256_mullo_epi16(s, f.modulation));
    const __m256i alpha = _mm256_shuffle_epi8(s, f.alphaEverywhere);
    const __m256i factor =
        _mm256_or_si256(_mm256_and_si256(alpha, f.colourLanes), f.alphaLaneWhole);
    const __m256i premultiplied = wideQuotient255(_mm256_mullo_epi16(s, factor));
    const __m256i kept =
        wideQuotient255(_mm256_mullo_epi16(_mm256_sub_epi16(_mm256_set1_epi16(255), alpha), d));
    return narrowFour(_mm256_add_epi16(premultiplied, kept));
}

template <bool kModulated>
VARNOK_AVX2 inline void blendFour(const WideFactors& f, const uint8_t* source, uint8_t* target) {
    const __m128i blended = blendedFour<kModulated>(f, widenFour(source), widenFour(target));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(target), blended);
}

// The last one to three pixels of a row in the same lanes, read and written under a mask of
// whole pixels: the masked-out ones are read as transparent and never touched, so no byte
// past the row's end is. Copied through scratch, these few pixels cost as much as the rest of
// a narrow row, the copies' small stores stalling the wide load that follows them.
template <bool kModulated>
VARNOK_AVX2 inline void blendTailWide(const WideFactors& f, const uint8_t* source, uint8_t* target,
                                      int count) {
    const __m128i mask = _mm_cmpgt_epi32(_mm_set1_epi32(count), _mm_setr_epi32(0, 1, 2, 3));
    const auto* from = reinterpret_cast<const int*>(source);
    auto* to = reinterpret_cast<int*>(target);
    const __m256i s = _mm256_cvtepu8_epi16(_mm_maskload_epi32(from, mask));
    const __m256i d = _mm256_cvtepu8_epi16(_mm_maskload_epi32(to, mask));
    _mm_maskstore_epi32(to, mask, blendedFour<kModulated>(f, s, d));
}

// Every step is blended, the wholly transparent and opaque ones too, which the formula leaves
// as they are or copies: in these lanes the blend costs less than the test, whose branch on
// the pixels just read held back the reads of the steps after it.
template <bool kModulated>
VARNOK_AVX2 void blendAllWide(const WideFactors& f, const uint8_t* source, uint8_t* target,
                              int count) {
    int x = 0;
    for (; x + kPixelsPerStep <= count; x += kPixelsPerStep)
        blendFour<kModulated>(f, source + 4 * x, target + 4 * x);
    if (x < count) blendTailWide<kModulated>(f, source + 4 * x, target + 4 * x, count - x);
}

VARNOK_AVX2 void blendRowsWide(uint8_t r, uint8_t g, uint8_t b, uint8_t a, const PixelRows& rows) {
    const WideFactors f = wideFactors(r, g, b, a);
    const bool modulated = (r & g & b & a) != 255;
    const uint8_t* source = rows.source;
    uint8_t* target = rows.target;
    for (int row = 0; row < rows.rows; ++row) {
        if (modulated)
            blendAllWide<true>(f, source, target, rows.count);
        else
            blendAllWide<false>(f, source, target, rows.count);
        source += rows.sourcePitch;
        target += rows.targetPitch;
    }
}
#undef VARNOK_AVX2
#endif

}  // namespace

bool PixelBlend::hasWideLanes() {
#if VARNOK_WIDE_LANES
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

void PixelBlend::blendRow(const uint8_t* source, uint8_t* target, int count, Lanes lanes) const {
    blendRows({source, 0, target, 0, count, 1}, lanes);
}

void PixelBlend::blendRows(const PixelRows& rows, Lanes lanes) const {
#if VARNOK_WIDE_LANES
    if (lanes == Lanes::Widest && hasWideLanes()) {
        blendRowsWide(r_, g_, b_, a_, rows);
        return;
    }
#else
    (void)lanes;
#endif
    const Factors f{{r_, g_, b_, a_, r_, g_, b_, a_},
                    {0xffff, 0xffff, 0xffff, 0, 0xffff, 0xffff, 0xffff, 0},
                    {0, 0, 0, 255, 0, 0, 0, 255}};
    const bool modulated = (r_ & g_ & b_ & a_) != 255;
    const uint8_t* source = rows.source;
    uint8_t* target = rows.target;
    for (int row = 0; row < rows.rows; ++row) {
        if (modulated)
            blendAll<true>(f, source, target, rows.count);
        else
            blendAll<false>(f, source, target, rows.count);
        source += rows.sourcePitch;
        target += rows.targetPitch;
    }
}

void PixelBlend::blendPixel(const uint8_t* source, uint8_t* target) const {
    const unsigned alpha = divide255(source[3] * unsigned{a_});
    const unsigned modulation[3] = {r_, g_, b_};
    for (int c = 0; c < 3; ++c) {
        const unsigned s = divide255(divide255(source[c] * modulation[c]) * alpha);
        target[c] = static_cast<uint8_t>(s + divide255((255 - alpha) * target[c]));
    }
    target[3] = static_cast<uint8_t>(alpha + divide255((255 - alpha) * target[3]));
}

}  // namespace engine

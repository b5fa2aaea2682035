// The walk accumulates in 32 bits as SDL's does; a picture's sides stay far below the size
// where it would wrap.
//
// A picture drawn larger walks less than a pixel a step, so eight drawn pixels show at most
// eight neighbouring source pixels: where the processor has AVX2 those eight are read at
// once and shuffled into place, the columns being eight steps of the same walk, so the bytes
// are the ones the plain walk copies. A picture drawn smaller, and the row's last pixels,
// take the walk.
#include "render/NearestSampling.h"

#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#define VARNOK_SHUFFLES 1
#endif

namespace engine {

namespace {

void walkRow(const uint8_t* row, uint32_t position, uint32_t step, int count, uint8_t* out) {
    for (int i = 0; i < count; ++i, position += step)
        std::memcpy(out + static_cast<size_t>(i) * 4, row + static_cast<size_t>(position >> 16) * 4,
                    4);
}

#if VARNOK_SHUFFLES
constexpr int kPixelsPerStep = 8;

// Drawn pixels from `position` on, while the eight source pixels a step reads lie within
// the row's `from`; returns how many it sampled.
__attribute__((target("avx2"))) int shuffleRow(const uint8_t* row, int from, uint32_t position,
                                               uint32_t step, int count, uint8_t* out) {
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    __m256i positions =
        _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(position)),
                         _mm256_mullo_epi32(lane, _mm256_set1_epi32(static_cast<int>(step))));
    const __m256i stride = _mm256_set1_epi32(static_cast<int>(step * kPixelsPerStep));
    int i = 0;
    for (; i + kPixelsPerStep <= count; i += kPixelsPerStep) {
        const uint32_t first = (position + static_cast<uint32_t>(i) * step) >> 16;
        if (first + kPixelsPerStep > static_cast<uint32_t>(from)) break;
        // Logical shift: a position's top bit is part of the walk, never a sign.
        const __m256i within = _mm256_sub_epi32(_mm256_srli_epi32(positions, 16),
                                                _mm256_set1_epi32(static_cast<int>(first)));
        const __m256i pixels = _mm256_loadu_si256(
            reinterpret_cast<const __m256i*>(row + static_cast<size_t>(first) * 4));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + static_cast<size_t>(i) * 4),
                            _mm256_permutevar8x32_epi32(pixels, within));
        positions = _mm256_add_epi32(positions, stride);
    }
    return i;
}
#endif

}  // namespace

void NearestSampling::sampleRow(const uint8_t* row, int first, int count, uint8_t* out) const {
    const uint32_t position = step_ / 2 + static_cast<uint32_t>(first) * step_;
    int done = 0;
#if VARNOK_SHUFFLES
    if (step_ <= 1u << 16 && __builtin_cpu_supports("avx2"))
        done = shuffleRow(row, from_, position, step_, count, out);
#endif
    walkRow(row, position + static_cast<uint32_t>(done) * step_, step_, count - done,
            out + static_cast<size_t>(done) * 4);
}

}  // namespace engine

// The walk accumulates in 32 bits as SDL's does; a picture's sides stay far below the size
// where it would wrap. Where the processor has AVX2, eight pixels are gathered a step, their
// positions eight steps of the same walk, so the bytes are the ones the plain walk copies.
#include "render/NearestSampling.h"

#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#define VARNOK_GATHERS 1
#endif

namespace engine {

namespace {

void walkRow(const uint8_t* row, uint32_t position, uint32_t step, int count, uint8_t* out) {
    for (int i = 0; i < count; ++i, position += step)
        std::memcpy(out + static_cast<size_t>(i) * 4, row + static_cast<size_t>(position >> 16) * 4,
                    4);
}

#if VARNOK_GATHERS
constexpr int kPixelsPerGather = 8;

__attribute__((target("avx2"))) void gatherRow(const uint8_t* row, uint32_t position, uint32_t step,
                                               int count, uint8_t* out) {
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    __m256i positions =
        _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(position)),
                         _mm256_mullo_epi32(lane, _mm256_set1_epi32(static_cast<int>(step))));
    const __m256i stride = _mm256_set1_epi32(static_cast<int>(step * kPixelsPerGather));
    const auto* pixels = reinterpret_cast<const int*>(row);
    int i = 0;
    for (; i + kPixelsPerGather <= count; i += kPixelsPerGather) {
        // Logical shift: a position's top bit is part of the walk, never a sign.
        const __m256i columns = _mm256_srli_epi32(positions, 16);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + static_cast<size_t>(i) * 4),
                            _mm256_i32gather_epi32(pixels, columns, 4));
        positions = _mm256_add_epi32(positions, stride);
    }
    walkRow(row, position + static_cast<uint32_t>(i) * step, step, count - i,
            out + static_cast<size_t>(i) * 4);
}
#endif

}  // namespace

void NearestSampling::sampleRow(const uint8_t* row, int first, int count, uint8_t* out) const {
    const uint32_t position = step_ / 2 + static_cast<uint32_t>(first) * step_;
#if VARNOK_GATHERS
    if (__builtin_cpu_supports("avx2")) return gatherRow(row, position, step_, count, out);
#endif
    walkRow(row, position, step_, count, out);
}

}  // namespace engine

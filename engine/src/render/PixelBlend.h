// Blending straight-alpha RGBA8 pixels onto an RGBA8 picture in integer arithmetic, with a
// colour and alpha modulation, by the software blitter's own formula. Whole vectors of
// pixels at a time, the same on every processor: no rounding that depends on the machine.
// Where the processor has wider lanes than every processor of its kind (AVX2 on x86-64),
// rows take them, and give the same bytes.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// A block of `rows` rows of `count` pixels at `source` over as many at `target`, each row
// its pitch in bytes after the one before (a negative pitch walks up the picture).
struct PixelRows {
    const uint8_t* source;
    std::ptrdiff_t sourcePitch;
    uint8_t* target;
    std::ptrdiff_t targetPitch;
    int count;
    int rows;
};

class PixelBlend {
public:
    // Each of the source's channels is first scaled by modulation/255 (r, g, b, alpha).
    PixelBlend(uint8_t r, uint8_t g, uint8_t b, uint8_t alpha) : r_(r), g_(g), b_(b), a_(alpha) {}

    // The lanes a row is blended in: the widest this processor has, or the narrow ones that
    // every processor of its kind has (SSE2 on x86-64, NEON on arm64).
    enum class Lanes { Widest, Narrow };

    // `count` pixels of `source` over `target`; both hold bytes R, G, B, A, pixel by pixel,
    // and may not overlap.
    void blendRow(const uint8_t* source, uint8_t* target, int count,
                  Lanes lanes = Lanes::Widest) const;
    // The rows of a block one after another, as blendRow blends each; the lanes are chosen
    // and their factors made once for the whole block.
    void blendRows(const PixelRows& rows, Lanes lanes = Lanes::Widest) const;
    // One pixel, by the formula that blendRow follows in every lane.
    void blendPixel(const uint8_t* source, uint8_t* target) const;

    // x / 255 rounded down, for x from 0 to 255 * 255, with no division.
    static constexpr unsigned divide255(unsigned x) { return (x + 1 + (x >> 8)) >> 8; }
    // Whether this processor has lanes wider than the narrow ones.
    static bool hasWideLanes();

private:
    uint8_t r_, g_, b_, a_;
};

}  // namespace engine

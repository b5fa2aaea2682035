// What no renderer can draw a recorded frame faster than, in two strengths, from each
// picture into a target of the screen's size, row by row, with no state and no calls
// between:
// - copy-only: every on-screen pixel of the opaque quads and every pixel of the blended
//   ones that is not wholly transparent copied once (memcpy); it leaves out blending and
//   every read of the target;
// - read-and-write: the same, but a pixel that is blended (neither wholly opaque at full
//   opacity nor wholly transparent) is read from the target as well as from its picture and
//   written back, as the least a blend must move; the arithmetic is a plain OR.
// Quads that a copy cannot draw are counted by their box, copied.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "QuadRecorder.h"
#include "backend/sdl/SdlHandles.h"

namespace varnok_bench {

class MemoryFloor {
public:
    // Needs SDL_ttf started, to learn which pixels of a text are transparent.
    MemoryFloor(const QuadRecorder& recorder, engine::Size designSize);
    // Another recorded frame, from the same pictures.
    void addFrame(const QuadRecorder& recorder);

    void drawFrame(size_t frame = 0);               // copy-only
    void drawFrameReadingBlends(size_t frame = 0);  // read-and-write
    // Bytes that the first frame's floor copies, and of them the blended ones.
    size_t bytes() const { return frames_.front().bytes; }
    size_t blendedBytes() const { return frames_.front().blendedBytes; }

private:
    struct Run {
        const uint8_t* from;
        size_t target;  // byte offset into target_
        size_t bytes;
        bool blended;
    };
    struct Picture {
        const uint8_t* pixels;
        int width, height, pitch;
    };
    struct Frame {
        std::vector<Run> runs;
        size_t bytes = 0;
        size_t blendedBytes = 0;
    };

    Picture pictureOf(const QuadRecorder& recorder, const RecordedQuad& quad);
    void addQuad(const Picture& picture, const RecordedQuad& quad, Frame& frame);

    int width_;
    int height_;
    std::vector<uint8_t> target_;
    std::vector<engine::SdlPtr<SDL_Surface>> texts_;  // rasterised once, RGBA32
    std::vector<Frame> frames_;
};

}  // namespace varnok_bench

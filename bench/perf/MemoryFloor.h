// What no renderer can draw a recorded frame faster than: every opaque pixel on screen
// copied once and every blended pixel that is not wholly transparent copied once, from its
// picture into a target of the screen's size, row by row with memcpy, with no blending, no
// state and no calls between. Quads that a copy cannot draw are counted by their box.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "QuadRecorder.h"
#include "engine/backend/sdl/SdlHandles.h"

namespace varnok_bench {

class MemoryFloor {
public:
    // Needs SDL_ttf started, to learn which pixels of a text are transparent.
    MemoryFloor(const QuadRecorder& recorder, engine::Size designSize);

    void drawFrame();
    size_t bytes() const { return bytes_; }

private:
    struct Run {
        const uint8_t* from;
        size_t target;  // byte offset into target_
        size_t bytes;
    };
    struct Picture {
        const uint8_t* pixels;
        int width, height, pitch;
    };

    Picture pictureOf(const QuadRecorder& recorder, const RecordedQuad& quad);
    void addQuad(const Picture& picture, const RecordedQuad& quad);

    int width_;
    int height_;
    std::vector<uint8_t> target_;
    std::vector<engine::SdlPtr<SDL_Surface>> texts_;  // rasterised once, RGBA32
    std::vector<Run> runs_;
    size_t bytes_ = 0;
};

}  // namespace varnok_bench

// Decoded pixels in memory (RGBA8, straight alpha, rows top to bottom). Produced on the
// loader thread; turned into a Texture on the main thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    std::string source;  // file it came from
};

}  // namespace engine

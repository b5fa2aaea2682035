// A made-up sheet picture shaped like the game's: transparent margins, a soft translucent
// rim, an opaque body holed in one quarter, a ragged right edge.
// Every pixel's colour differs, so a pixel drawn from the wrong place shows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace engine::testing {

inline uint8_t spriteLikeAlpha(int x, int y, int width, int height) {
    if (y < 3 || y >= height - 2 || x < 2) return 0;
    const int ragged = width - 4 - (y * 7) % 9;
    if (x >= ragged) return 0;
    if (x == 2 || y == 3 || y == height - 3 || x == ragged - 1)
        return static_cast<uint8_t>(40 + (x * 13 + y * 7) % 200);
    if (x < width / 2 || y < height / 2) return 255;
    // The lower right quarter is holed: translucent, transparent, nearly opaque.
    if ((x * 31 + y * 17) % 97 == 0) return 128;
    if ((x * 11 + y * 29) % 89 == 0) return 0;
    return (x + y) % 5 == 0 ? 254 : 255;
}

inline Image spriteLikePicture(int width = 90, int height = 60,
                               const std::string& name = "sprite-like.png") {
    Image image{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4), name};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &image.rgba[(static_cast<size_t>(y) * width + x) * 4];
            p[0] = static_cast<uint8_t>(x * 3);
            p[1] = static_cast<uint8_t>(y * 4);
            p[2] = static_cast<uint8_t>(x * y);
            p[3] = spriteLikeAlpha(x, y, width, height);
        }
    return image;
}

inline uint8_t alphaOf(const Image& image, int x, int y) {
    return image.rgba[(static_cast<size_t>(y) * image.width + x) * 4 + 3];
}

}  // namespace engine::testing

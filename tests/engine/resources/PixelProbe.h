// Reading colours out of a drawn picture at design coordinates (y up), for the tests that
// check what was really drawn.
#pragma once

#include <array>
#include <cstdint>
#include <ostream>

#include "engine/render/Image.h"

namespace engine::testing {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Rgba& c) {
    return out << "rgba(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a)
               << ")";
}

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kYellow{255, 255, 0, 255};
constexpr Rgba kBlack{0, 0, 0, 255};

// The pixel that covers design point (x, y) of a picture drawn at scale 1.
inline Rgba pixelAt(const Image& image, float x, float y) {
    const int column = static_cast<int>(x);
    const int row = image.height - 1 - static_cast<int>(y);
    if (column < 0 || row < 0 || column >= image.width || row >= image.height) return {};
    const uint8_t* p = &image.rgba[(static_cast<size_t>(row) * image.width + column) * 4];
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace engine::testing

// Row by row: a surface's pitch may be wider than its pixels.
#include "SurfacePixels.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace varnok_bench {

engine::Image surfacePixels(const SDL_Surface& surface, const std::string& name) {
    const size_t rowBytes = static_cast<size_t>(surface.w) * 4;
    engine::Image image{surface.w, surface.h, std::vector<uint8_t>(rowBytes * surface.h), name};
    const auto* rows = static_cast<const uint8_t*>(surface.pixels);
    for (int row = 0; row < surface.h; ++row)
        std::memcpy(&image.rgba[static_cast<size_t>(row) * rowBytes],
                    rows + static_cast<size_t>(row) * surface.pitch, rowBytes);
    return image;
}

}  // namespace varnok_bench

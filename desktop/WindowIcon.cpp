// Cutting a sheet frame out of its picture, turning a packed (rotated) one back upright.
#include "desktop/WindowIcon.h"

#include <exception>

#include "engine/base/Log.h"
#include "engine/cache/FileLocator.h"
#include "engine/cache/SpriteFrameCache.h"
#include "engine/scene/SpriteFrame.h"

namespace desktop {

std::optional<engine::Image> WindowIcon::fromFrame(engine::Engine& engine,
                                                   const std::string& frameName) {
    engine::SpriteFrame* frame = engine.frames().getSpriteFrameByName(frameName);
    // Not logged, because a frame that is not registered yet is normal early on: the desktop
    // session asks again after each frame until it gets an icon.
    if (!frame || !frame->texture()) return std::nullopt;
    engine::Image sheet;
    try {
        // The pixels come from decoding the sheet's file again, found by the texture's name.
        sheet = engine.imageDecoder().decode(engine.files().fullPath(frame->texture()->name()));
    } catch (const std::exception& e) {
        engine::logError("the window's icon %s: %s", frameName.c_str(), e.what());
        return std::nullopt;
    }
    const engine::Rect r = frame->rect();
    engine::Image icon;
    // The rect's size is that of the upright picture even for a rotated frame, which covers height
    // by width pixels in the sheet.
    icon.width = static_cast<int>(r.size.width);
    icon.height = static_cast<int>(r.size.height);
    icon.source = frameName;
    icon.rgba.resize(static_cast<size_t>(icon.width) * static_cast<size_t>(icon.height) * 4);
    const int left = static_cast<int>(r.origin.x);
    const int top = static_cast<int>(r.origin.y);
    // Walks the upright icon and looks up each pixel's source. For a rotated 40 by 60 frame at
    // (100, 200), icon pixel (0, 0) comes from sheet (159, 200) and (39, 59) from (100, 239).
    for (int y = 0; y < icon.height; ++y) {
        for (int x = 0; x < icon.width; ++x) {
            // A rotated frame lies turned 90 degrees clockwise: its column x is sheet row x.
            const int sx = frame->isRotated() ? left + (icon.height - 1 - y) : left + x;
            const int sy = frame->isRotated() ? top + x : top + y;
            // A frame reaching outside its sheet gives no icon at all, and the copy below never
            // indexes past the sheet's pixels.
            if (sx < 0 || sy < 0 || sx >= sheet.width || sy >= sheet.height) return std::nullopt;
            const size_t from = (static_cast<size_t>(sy) * static_cast<size_t>(sheet.width) +
                                 static_cast<size_t>(sx)) *
                                4;
            const size_t to = (static_cast<size_t>(y) * static_cast<size_t>(icon.width) +
                               static_cast<size_t>(x)) *
                              4;
            for (int c = 0; c < 4; ++c) icon.rgba[to + c] = sheet.rgba[from + c];
        }
    }
    return icon;
}

}  // namespace desktop

// The window's icon, cut out of the asset pack: one card of the fight's sheet, the picture a
// player knows the game by. It can only be cut once the sheet's frames are registered.
#pragma once

#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/render/Image.h"

namespace desktop {

class WindowIcon {
public:
    static constexpr const char* kFrame = "green card.png";
    static constexpr const char* kSheet = "res/ui_play.plist";  // the sheet that holds it

    // The frame's pixels, upright; empty while the frame is not known yet or when its sheet
    // cannot be read again (logged).
    static std::optional<engine::Image> fromFrame(engine::Engine& engine,
                                                  const std::string& frameName);
};

}  // namespace desktop

// The game's icon for the window and the menus: a square drawn at any size from a few
// shapes, so it is as sharp at 48 pixels as at 256. A gold V over the timing bar, pointing at
// the picker that stands over the green card between a yellow and a red one.
#pragma once

#include "engine/render/Image.h"

namespace desktop {

class AppIcon {
public:
    static constexpr int kWindowSize = 128;

    // The icon at `size` x `size` pixels (at least 1), with a transparent outside.
    static engine::Image paint(int size);
};

}  // namespace desktop

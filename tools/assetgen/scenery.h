// Backgrounds and backdrops.
#pragma once

#include "core.h"

namespace gen {

// The play screen's city, periodic with the returned period (2 x 1136 - 2): columns
// [0, 1136) are "background left.png", [1135, 2271) "background right.png".
Image makeBackgroundPanorama(int& period);
Image makeForeground();
Image makeHomeBackground();
Image makeResultBackground();
Image cropImage(const Image& src, int x, int y, int w, int h);

}  // namespace gen

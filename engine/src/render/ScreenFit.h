// How the design picture sits in a window or screen of another size: stretched to fill it
// exactly (the phone), or scaled evenly to keep its shape with black bars on two sides (the
// desktop). The same transform places the picture and maps clicks back, so both agree.
#pragma once

#include "engine/base/Geometry.h"
#include "render/FitMode.h"

namespace engine {

class ScreenFit {
public:
    ScreenFit() = default;
    ScreenFit(FitMode mode, Size design, Size output);

    // Where the picture lies on the output, in output pixels (y down, origin top-left).
    Rect viewport() const { return viewport_; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // True when the picture fills the whole output (no bars).
    bool fillsOutput() const;
    // An output point (y down) in design coordinates (y up). Points on the bars map outside
    // the design rectangle, where nothing takes a touch.
    Vec2 toDesign(Vec2 outputPoint) const;

private:
    Size design_{1, 1};
    Size output_{1, 1};
    Rect viewport_{0, 0, 1, 1};
    float scaleX_ = 1;
    float scaleY_ = 1;
};

}  // namespace engine

// Keeping the shape centres the picture; the bars take what is left over, split evenly.
#include "render/ScreenFit.h"

#include <algorithm>
#include <cmath>

namespace engine {

ScreenFit::ScreenFit(FitMode mode, Size design, Size output) : design_(design), output_(output) {
    if (design.width <= 0 || design.height <= 0 || output.width <= 0 || output.height <= 0) {
        viewport_ = Rect(0, 0, std::max(output.width, 0.0f), std::max(output.height, 0.0f));
        return;
    }
    scaleX_ = output.width / design.width;
    scaleY_ = output.height / design.height;
    if (mode == FitMode::KeepShape) {
        scaleX_ = scaleY_ = std::min(scaleX_, scaleY_);
        // Whole pixels for the picture's edges, so the bars are crisp and clicks agree with
        // what is drawn to the pixel.
        const float width = std::round(design.width * scaleX_);
        const float height = std::round(design.height * scaleY_);
        viewport_ = Rect(std::floor((output.width - width) / 2),
                         std::floor((output.height - height) / 2), width, height);
        scaleX_ = width / design.width;
        scaleY_ = height / design.height;
        return;
    }
    viewport_ = Rect(0, 0, output.width, output.height);
}

bool ScreenFit::fillsOutput() const {
    return viewport_.origin.x <= 0 && viewport_.origin.y <= 0 &&
           viewport_.size.width >= output_.width && viewport_.size.height >= output_.height;
}

Vec2 ScreenFit::toDesign(Vec2 outputPoint) const {
    const float x = (outputPoint.x - viewport_.origin.x) / scaleX_;
    const float y = (outputPoint.y - viewport_.origin.y) / scaleY_;
    return {x, design_.height - y};
}

}  // namespace engine

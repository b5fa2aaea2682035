// Linear scaling from the scale the node had when the action started.
#include "engine/actions/ScaleTo.h"

#include "engine/scene/Node.h"

namespace engine {

RefPtr<ScaleTo> ScaleTo::create(double duration, float scale) {
    return create(duration, scale, scale);
}

RefPtr<ScaleTo> ScaleTo::create(double duration, float scaleX, float scaleY) {
    return RefPtr<ScaleTo>::adopt(new ScaleTo(duration, scaleX, scaleY));
}

void ScaleTo::onStart() {
    fromX_ = target_->getScaleX();
    fromY_ = target_->getScaleY();
}

void ScaleTo::update(double t) {
    if (t >= 1.0) {
        target_->setScale(toX_, toY_);
        return;
    }
    const float f = static_cast<float>(t);
    target_->setScale(fromX_ + (toX_ - fromX_) * f, fromY_ + (toY_ - fromY_) * f);
}

}  // namespace engine

// Frame selection from the accumulated time, so a frame never shows a step early or late.
#include "engine/actions/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

namespace engine {

RefPtr<Animate> Animate::create(Animation* animation) {
    return RefPtr<Animate>::adopt(new Animate(animation));
}

Animate::Animate(Animation* a)
    : IntervalAction(a ? a->duration() : 0), animation_(RefPtr<Animation>::retain(a)) {}

void Animate::onStart() {
    // The loop count may have been changed since this action was made.
    duration_ = animation_ ? animation_->duration() : 0;
    shown_ = -1;
    sprite_ = dynamic_cast<Sprite*>(target_);
    if (!sprite_)
        logError("Animate: the target is a %s, not a Sprite; no frame is shown",
                 target_ ? target_->className().c_str() : "null node");
}

int Animate::frameAt(double t) const {
    const int count = static_cast<int>(animation_->frames().size());
    const int units = count * std::max(1, animation_->loops());
    if (t >= 1.0 || animation_->delayPerUnit() <= 0) return count - 1;
    // The finishing rule's slack applies to every frame boundary: six steps of 1/60 s reach
    // a delay of 0.1f (slightly above 0.1) and show the next frame.
    const double unit = std::floor((elapsed() + kFinishTolerance) / animation_->delayPerUnit());
    return static_cast<int>(std::min<double>(unit, units - 1)) % count;
}

void Animate::update(double t) {
    if (!sprite_ || !animation_ || animation_->frames().empty()) return;
    const int index = frameAt(t);
    if (index == shown_) return;
    shown_ = index;
    sprite_->setSpriteFrame(animation_->frames()[static_cast<size_t>(index)].get());
}

}  // namespace engine

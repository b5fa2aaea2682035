// Each arc lifts the node by height * 4f(1 - f), f being the progress through that arc.
#include "engine/actions/JumpTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

RefPtr<JumpTo> JumpTo::create(double duration, Vec2 target, float height, int jumps) {
    return RefPtr<JumpTo>::adopt(new JumpTo(duration, target, height, jumps));
}

void JumpTo::onStart() { from_ = target_->getPosition(); }

void JumpTo::update(double t) {
    if (t >= 1.0) {
        target_->setPosition(to_);
        return;
    }
    const double arcs = t * jumps_;
    const double f = arcs - std::floor(arcs);
    const float lift = static_cast<float>(height_ * 4.0 * f * (1.0 - f));
    target_->setPosition(from_ + (to_ - from_) * static_cast<float>(t) + Vec2(0, lift));
}

}  // namespace engine

// Absolute motion from where the node stood when the action started.
#include "engine/actions/MoveTo.h"

#include "engine/scene/Node.h"

namespace engine {

RefPtr<MoveTo> MoveTo::create(double duration, Vec2 target) {
    return RefPtr<MoveTo>::adopt(new MoveTo(duration, target));
}

void MoveTo::onStart() { from_ = target_->getPosition(); }

void MoveTo::update(double t) {
    if (t >= 1.0) {
        target_->setPosition(to_);
        return;
    }
    target_->setPosition(from_ + (to_ - from_) * static_cast<float>(t));
}

}  // namespace engine

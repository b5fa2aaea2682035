// Relative motion: the position gains the increment of each step.
#include "engine/actions/MoveBy.h"

#include "engine/scene/Node.h"

namespace engine {

RefPtr<MoveBy> MoveBy::create(double duration, Vec2 delta) {
    return RefPtr<MoveBy>::adopt(new MoveBy(duration, delta));
}

void MoveBy::onStart() { applied_ = {}; }

void MoveBy::update(double t) {
    const Vec2 reached = delta_ * static_cast<float>(t);
    target_->setPosition(target_->getPosition() + (reached - applied_));
    applied_ = reached;
}

}  // namespace engine

// An inner action that takes no time (a lone callback) runs once per step, not endlessly.
#include "engine/actions/RepeatForever.h"

#include <limits>

namespace engine {

RefPtr<RepeatForever> RepeatForever::create(Action* inner) {
    return RefPtr<RepeatForever>::adopt(new RepeatForever(inner));
}

void RepeatForever::start(Node* target) {
    Action::start(target);
    if (inner_) inner_->start(target);
}

double RepeatForever::step(double dt) {
    if (!inner_) return 0;
    double left = inner_->step(dt);
    while (target_ && inner_->isDone()) {
        inner_->start(target_);
        if (left <= 0 || inner_->duration() <= 0) break;
        left = inner_->step(left);
    }
    return 0;
}

void RepeatForever::stop() {
    if (inner_) inner_->stop();
    Action::stop();
}

double RepeatForever::duration() const { return std::numeric_limits<double>::infinity(); }

}  // namespace engine

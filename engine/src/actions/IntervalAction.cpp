// Time accumulation and the finishing rule shared by every timed action.
#include "engine/actions/IntervalAction.h"

#include <algorithm>

namespace engine {

void IntervalAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0;
    done_ = false;
    onStart();
}

double IntervalAction::step(double dt) {
    if (done_ || !target_) return dt;
    elapsed_ += dt;
    if (elapsed_ >= duration_ - kFinishTolerance) {
        done_ = true;
        update(1.0);
        return std::max(0.0, elapsed_ - duration_);
    }
    update(duration_ > 0 ? elapsed_ / duration_ : 1.0);
    return 0;
}

}  // namespace engine

// The instant action: it uses none of the step's time, which flows on to what follows.
#include "engine/actions/CallFunc.h"

namespace engine {

RefPtr<CallFunc> CallFunc::create(std::function<void()> fn) {
    return RefPtr<CallFunc>::adopt(new CallFunc(std::move(fn)));
}

void CallFunc::start(Node* target) {
    Action::start(target);
    done_ = false;
}

double CallFunc::step(double dt) {
    if (done_ || !target_) return dt;
    done_ = true;
    // The function may stop or drop every action of the node, this one included.
    RefPtr<CallFunc> keepAlive = RefPtr<CallFunc>::retain(this);
    if (fn_) fn_();
    return dt;
}

}  // namespace engine

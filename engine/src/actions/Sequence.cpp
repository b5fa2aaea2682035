// A child is started only when its turn comes, so it measures its start values (position,
// scale, opacity) from what the earlier children left behind.
#include "engine/actions/Sequence.h"

#include "engine/base/Log.h"

namespace engine {

RefPtr<Sequence> Sequence::create(std::vector<RefPtr<Action>> actions) {
    for (size_t i = 0; i < actions.size(); ++i)
        if (!actions[i]) logError("Sequence: action %zu of %zu is null and is left out", i + 1, actions.size());
    std::erase_if(actions, [](const RefPtr<Action>& a) { return !a; });
    return RefPtr<Sequence>::adopt(new Sequence(std::move(actions)));
}

void Sequence::start(Node* target) {
    Action::start(target);
    current_ = 0;
    if (!actions_.empty()) actions_[0]->start(target);
}

double Sequence::step(double dt) {
    double left = dt;
    while (target_ && current_ < actions_.size()) {
        Action& child = *actions_[current_];
        left = child.step(left);
        // A callback child may have stopped this sequence (and every action of its node).
        if (!target_ || !child.isDone()) return 0;
        if (++current_ < actions_.size()) actions_[current_]->start(target_);
    }
    return target_ ? left : 0;
}

bool Sequence::isDone() const { return current_ >= actions_.size(); }

void Sequence::stop() {
    if (current_ < actions_.size()) actions_[current_]->stop();
    Action::stop();
}

double Sequence::duration() const {
    double total = 0;
    for (const RefPtr<Action>& a : actions_) total += a->duration();
    return total;
}

}  // namespace engine

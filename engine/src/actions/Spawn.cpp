// Parallel actions share each step; the time left over is what the last one to finish left.
#include "engine/actions/Spawn.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

RefPtr<Spawn> Spawn::create(std::vector<RefPtr<Action>> actions) {
    for (size_t i = 0; i < actions.size(); ++i)
        if (!actions[i]) logError("Spawn: action %zu of %zu is null and is left out", i + 1, actions.size());
    // The other methods call each child without a null test, so the holes must go here, after the
    // loop has reported their positions in the list as given.
    std::erase_if(actions, [](const RefPtr<Action>& a) { return !a; });
    return RefPtr<Spawn>::adopt(new Spawn(std::move(actions)));
}

void Spawn::start(Node* target) {
    Action::start(target);
    for (RefPtr<Action>& a : actions_) a->start(target);
}

double Spawn::step(double dt) {
    double left = dt;
    // A callback child can stop this group midway, so target_ is tested again before each child.
    for (size_t i = 0; i < actions_.size() && target_; ++i) {
        Action& child = *actions_[i];
        if (child.isDone()) continue;
        // Each child gets the full dt: a first step of 0.6 over timed children of 0.3 and 0.5
        // leaves 0.3 and 0.1, so 0.1 is returned.
        left = std::min(left, child.step(dt));
    }
    // With no children, isDone() is true and the whole dt is handed back.
    return target_ && isDone() ? left : 0;
}

bool Spawn::isDone() const {
    return std::all_of(actions_.begin(), actions_.end(), [](const RefPtr<Action>& a) { return a->isDone(); });
}

void Spawn::stop() {
    for (RefPtr<Action>& a : actions_)
        if (!a->isDone()) a->stop();
    Action::stop();
}

double Spawn::duration() const {
    double longest = 0;
    for (const RefPtr<Action>& a : actions_) longest = std::max(longest, a->duration());
    return longest;
}

}  // namespace engine

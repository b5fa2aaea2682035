// One after another, a child is started only when its turn comes, so it measures its start
// values (position, scale, opacity) from what the earlier children left behind. Side by
// side, the children share each step; the time left over is what the last one to finish left.
#include "engine/actions/ActionGroup.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

namespace {

template <GroupTiming timing>
constexpr const char* kGroupName = timing == GroupTiming::OneAfterAnother ? "Sequence" : "Spawn";

}  // namespace

template <GroupTiming timing>
RefPtr<ActionGroup<timing>> ActionGroup<timing>::create(std::vector<RefPtr<Action>> actions) {
    for (size_t i = 0; i < actions.size(); ++i)
        if (!actions[i])
            logError("%s: action %zu of %zu is null and is left out", kGroupName<timing>, i + 1,
                     actions.size());
    std::erase_if(actions, [](const RefPtr<Action>& a) { return !a; });
    return RefPtr<ActionGroup>::adopt(new ActionGroup(std::move(actions)));
}

template <GroupTiming timing>
void ActionGroup<timing>::start(Node* target) {
    Action::start(target);
    if constexpr (timing == GroupTiming::OneAfterAnother) {
        current_ = 0;
        if (!actions_.empty()) actions_[0]->start(target);
    } else {
        for (RefPtr<Action>& a : actions_) a->start(target);
    }
}

template <GroupTiming timing>
double ActionGroup<timing>::step(double dt) {
    double left = dt;
    if constexpr (timing == GroupTiming::OneAfterAnother) {
        while (target_ && current_ < actions_.size()) {
            Action& child = *actions_[current_];
            left = child.step(left);
            // A callback child may have stopped this sequence (and every action of its node).
            if (!target_ || !child.isDone()) return 0;
            if (++current_ < actions_.size()) actions_[current_]->start(target_);
        }
        return target_ ? left : 0;
    } else {
        for (size_t i = 0; i < actions_.size() && target_; ++i) {
            Action& child = *actions_[i];
            if (child.isDone()) continue;
            left = std::min(left, child.step(dt));
        }
        return target_ && isDone() ? left : 0;
    }
}

template <GroupTiming timing>
bool ActionGroup<timing>::isDone() const {
    if constexpr (timing == GroupTiming::OneAfterAnother)
        return current_ >= actions_.size();
    else
        return std::all_of(actions_.begin(), actions_.end(),
                           [](const RefPtr<Action>& a) { return a->isDone(); });
}

template <GroupTiming timing>
void ActionGroup<timing>::stop() {
    if constexpr (timing == GroupTiming::OneAfterAnother) {
        if (current_ < actions_.size()) actions_[current_]->stop();
    } else {
        for (RefPtr<Action>& a : actions_)
            if (!a->isDone()) a->stop();
    }
    Action::stop();
}

template <GroupTiming timing>
double ActionGroup<timing>::duration() const {
    double total = 0;
    for (const RefPtr<Action>& a : actions_) {
        if constexpr (timing == GroupTiming::OneAfterAnother)
            total += a->duration();
        else
            total = std::max(total, a->duration());
    }
    return total;
}

template class ActionGroup<GroupTiming::OneAfterAnother>;
template class ActionGroup<GroupTiming::SideBySide>;

}  // namespace engine

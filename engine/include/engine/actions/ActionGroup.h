// An action made of other actions, which run one after another (Sequence) or side by side
// (Spawn). Both keep their actions in one list, leave out a null one (and say so in the
// log), and are made from a list or from the actions one by one.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/actions/Action.h"

namespace engine {

enum class GroupTiming { OneAfterAnother, SideBySide };

template <GroupTiming timing>
class ActionGroup : public Action {
public:
    static RefPtr<ActionGroup> create(std::vector<RefPtr<Action>> actions);
    template <class... A>
    static RefPtr<ActionGroup> make(A&&... actions) {
        return create(std::vector<RefPtr<Action>>{RefPtr<Action>(std::forward<A>(actions))...});
    }
    void start(Node* target) override;
    double step(double dt) override;
    bool isDone() const override;
    void stop() override;
    double duration() const override;

protected:
    explicit ActionGroup(std::vector<RefPtr<Action>> a) : actions_(std::move(a)) {}

private:
    std::vector<RefPtr<Action>> actions_;
    size_t current_ = 0;  // one after another: the action whose turn it is
};

// Both timings are compiled once, in the engine.
extern template class ActionGroup<GroupTiming::OneAfterAnother>;
extern template class ActionGroup<GroupTiming::SideBySide>;

}  // namespace engine

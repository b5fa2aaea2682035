// Runs its actions one after another; time left over by one flows into the next.
#pragma once

#include <utility>
#include <vector>

#include "engine/actions/Action.h"

namespace engine {

class Sequence : public Action {
public:
    static RefPtr<Sequence> create(std::vector<RefPtr<Action>> actions);
    template <class... A>
    static RefPtr<Sequence> make(A&&... actions) {
        return create(std::vector<RefPtr<Action>>{RefPtr<Action>(std::forward<A>(actions))...});
    }
    void start(Node* target) override;
    double step(double dt) override;
    bool isDone() const override;
    void stop() override;
    double duration() const override;

protected:
    explicit Sequence(std::vector<RefPtr<Action>> a) : actions_(std::move(a)) {}

private:
    std::vector<RefPtr<Action>> actions_;
    size_t current_ = 0;
};

}  // namespace engine

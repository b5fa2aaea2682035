// Runs its actions side by side; done when the longest is done.
#pragma once

#include <utility>
#include <vector>

#include "engine/actions/Action.h"

namespace engine {

class Spawn : public Action {
public:
    static RefPtr<Spawn> create(std::vector<RefPtr<Action>> actions);
    template <class... A>
    static RefPtr<Spawn> make(A&&... actions) {
        return create(std::vector<RefPtr<Action>>{RefPtr<Action>(std::forward<A>(actions))...});
    }
    void start(Node* target) override;
    double step(double dt) override;
    bool isDone() const override;
    void stop() override;
    double duration() const override;

protected:
    explicit Spawn(std::vector<RefPtr<Action>> a) : actions_(std::move(a)) {}

private:
    std::vector<RefPtr<Action>> actions_;
};

}  // namespace engine

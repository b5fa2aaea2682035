// Restarts its inner action whenever it ends, carrying the left-over time; never done.
#pragma once

#include "engine/actions/Action.h"

namespace engine {

class RepeatForever : public Action {
public:
    static RefPtr<RepeatForever> create(Action* inner);
    template <class A>
    static RefPtr<RepeatForever> create(const RefPtr<A>& inner) {
        return create(static_cast<Action*>(inner.get()));
    }
    void start(Node* target) override;
    double step(double dt) override;
    bool isDone() const override { return false; }
    void stop() override;
    double duration() const override;
    Action* inner() const { return inner_.get(); }

protected:
    explicit RepeatForever(Action* a) : inner_(RefPtr<Action>::retain(a)) {}

private:
    RefPtr<Action> inner_;
};

}  // namespace engine

// The shared clock of the actions that last a fixed time.
#pragma once

#include "engine/actions/Action.h"

namespace engine {

class IntervalAction : public Action {
public:
    // Within this much of its duration an action counts as finished: 60 steps of 1/60 s
    // must end a 1 s action in the 60th step whatever the rounding.
    static constexpr double kFinishTolerance = 1e-4;

    void start(Node* target) override;
    double step(double dt) override;
    bool isDone() const override { return done_; }
    double duration() const override { return duration_; }

protected:
    explicit IntervalAction(double duration) : duration_(duration) {}
    // t from 0 to 1; called once per step with the progress reached, and with 1 at the end.
    virtual void update(double t) = 0;
    virtual void onStart() {}
    double elapsed() const { return elapsed_; }

    double duration_;

private:
    double elapsed_ = 0;
    bool done_ = false;
};

}  // namespace engine

// Runs a function once, on the main thread, when the action is stepped.
#pragma once

#include <functional>

#include "engine/actions/Action.h"

namespace engine {

class CallFunc : public Action {
public:
    static RefPtr<CallFunc> create(std::function<void()> fn);
    void start(Node* target) override;
    double step(double dt) override;
    bool isDone() const override { return done_; }
    double duration() const override { return 0; }

protected:
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}

private:
    std::function<void()> fn_;
    bool done_ = false;
};

}  // namespace engine

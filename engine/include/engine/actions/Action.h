// Actions change a node over time. Each frame the director steps the actions of every
// running, unpaused node with dt = 1/60 s.
//
// Timing rule: an action started in frame k gets its first step in frame k + 1. An interval
// action of duration d finishes in the step where its accumulated time (kept in double
// precision) reaches d within 1e-4 s, so delay(1.0) -> callback started in frame k fires in
// frame k + 60, never a frame early or late through float rounding. Inside a sequence the
// time left over by a finished child flows into the next one in the same step, and instant
// children (callbacks) run at once.
#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    // Binds the action to its node and resets its clock; called by Node::runAction.
    virtual void start(Node* target);
    // Advances by dt seconds. Returns the part of dt not used because the action finished
    // (0 while it still runs).
    virtual double step(double dt) = 0;
    virtual bool isDone() const = 0;
    // A stopped action never changes its node again.
    virtual void stop() { target_ = nullptr; }
    virtual double duration() const = 0;  // infinite for repeat-forever

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    Node* target() const { return target_; }

protected:
    Action() = default;
    Node* target_ = nullptr;  // not owned: the node owns its actions

private:
    int tag_ = -1;
};

}  // namespace engine

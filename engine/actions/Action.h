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

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Geometry.h"
#include "base/Ref.h"
#include "scene/SpriteFrame.h"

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

// Shared clock of the actions that last a fixed time.
class IntervalAction : public Action {
public:
    void start(Node* target) override;
    double step(double dt) override;
    bool isDone() const override { return done_; }
    double duration() const override { return duration_; }

protected:
    explicit IntervalAction(double duration) : duration_(duration) {}
    // t from 0 to 1; called once per step with the progress reached, and with 1 at the end.
    virtual void update(double t) = 0;
    virtual void onStart() {}

    double duration_;
    double elapsed_ = 0;
    bool done_ = false;
};

class MoveBy : public IntervalAction {
public:
    // Relative: combines with other changes made to the position meanwhile.
    static RefPtr<MoveBy> create(double duration, Vec2 delta);
protected:
    MoveBy(double d, Vec2 delta) : IntervalAction(d), delta_(delta) {}
    void onStart() override;
    void update(double t) override;
    Vec2 delta_;
    Vec2 applied_;
};

class MoveTo : public IntervalAction {
public:
    static RefPtr<MoveTo> create(double duration, Vec2 target);
protected:
    MoveTo(double d, Vec2 to) : IntervalAction(d), to_(to) {}
    void onStart() override;
    void update(double t) override;
    Vec2 from_, to_;
};

// A parabolic hop to a point: `jumps` arcs of `height` while moving there in a straight line.
class JumpTo : public IntervalAction {
public:
    static RefPtr<JumpTo> create(double duration, Vec2 target, float height, int jumps);
protected:
    JumpTo(double d, Vec2 to, float h, int j) : IntervalAction(d), to_(to), height_(h), jumps_(j) {}
    void onStart() override;
    void update(double t) override;
    Vec2 from_, to_;
    float height_;
    int jumps_;
};

class ScaleTo : public IntervalAction {
public:
    static RefPtr<ScaleTo> create(double duration, float scale);
    static RefPtr<ScaleTo> create(double duration, float scaleX, float scaleY);
protected:
    ScaleTo(double d, float sx, float sy) : IntervalAction(d), toX_(sx), toY_(sy) {}
    void onStart() override;
    void update(double t) override;
    float fromX_ = 1, fromY_ = 1, toX_, toY_;
};

class FadeOut : public IntervalAction {
public:
    static RefPtr<FadeOut> create(double duration);
protected:
    explicit FadeOut(double d) : IntervalAction(d) {}
    void onStart() override;
    void update(double t) override;
    float from_ = 255;
};

class DelayTime : public IntervalAction {
public:
    static RefPtr<DelayTime> create(double duration);
protected:
    explicit DelayTime(double d) : IntervalAction(d) {}
    void update(double) override {}
};

// Runs a function once, on the main thread, when the action is stepped.
class CallFunc : public Action {
public:
    static RefPtr<CallFunc> create(std::function<void()> fn);
    double step(double dt) override;
    bool isDone() const override { return done_; }
    double duration() const override { return 0; }
    void start(Node* target) override;
protected:
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    std::function<void()> fn_;
    bool done_ = false;
};

// Runs its actions one after another.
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
    std::vector<RefPtr<Action>> actions_;
    size_t current_ = 0;
};

// Runs its actions side by side; done when the longest is done.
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
    std::vector<RefPtr<Action>> actions_;
};

// Restarts its inner action whenever it ends, carrying the left-over time; never done.
class RepeatForever : public Action {
public:
    static RefPtr<RepeatForever> create(Action* inner);
    void start(Node* target) override;
    double step(double dt) override;
    bool isDone() const override { return false; }
    void stop() override;
    double duration() const override;
    Action* inner() const { return inner_.get(); }
protected:
    explicit RepeatForever(Action* a) : inner_(a) {}
    RefPtr<Action> inner_;
};

// Frames shown one after another on a Sprite, `delay` seconds each, `loops` times.
class Animation : public Ref {
public:
    static RefPtr<Animation> create(std::vector<RefPtr<SpriteFrame>> frames, float delay, int loops = 1);
    const std::vector<RefPtr<SpriteFrame>>& frames() const { return frames_; }
    float delayPerUnit() const { return delay_; }
    int loops() const { return loops_; }
    void setLoops(int loops) { loops_ = loops; }
    double duration() const { return static_cast<double>(frames_.size()) * delay_ * loops_; }
private:
    Animation(std::vector<RefPtr<SpriteFrame>> f, float d, int l) : frames_(std::move(f)), delay_(d), loops_(l) {}
    std::vector<RefPtr<SpriteFrame>> frames_;
    float delay_;
    int loops_;
};

// Plays an Animation on a Sprite target. Frame i shows from i * delay; the last frame stays
// when it ends (the frame shown before is not put back).
class Animate : public IntervalAction {
public:
    static RefPtr<Animate> create(Animation* animation);
    Animation* animation() const { return animation_.get(); }
protected:
    explicit Animate(Animation* a);
    void update(double t) override;
    RefPtr<Animation> animation_;
    int shown_ = -1;
};

}  // namespace engine

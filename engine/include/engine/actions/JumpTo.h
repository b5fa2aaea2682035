// A parabolic hop to a point: `jumps` arcs of `height` while moving there in a straight line.
#pragma once

#include "engine/actions/IntervalAction.h"
#include "engine/base/Vec2.h"

namespace engine {

class JumpTo : public IntervalAction {
public:
    static RefPtr<JumpTo> create(double duration, Vec2 target, float height, int jumps);

protected:
    JumpTo(double d, Vec2 to, float h, int j) : IntervalAction(d), to_(to), height_(h), jumps_(j) {}
    void onStart() override;
    void update(double t) override;

private:
    Vec2 from_, to_;
    float height_;
    int jumps_;
};

}  // namespace engine

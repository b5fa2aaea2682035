// Moves a node in a straight line to a point over a time.
#pragma once

#include "engine/actions/IntervalAction.h"
#include "engine/base/Vec2.h"

namespace engine {

class MoveTo : public IntervalAction {
public:
    static RefPtr<MoveTo> create(double duration, Vec2 target);

protected:
    MoveTo(double d, Vec2 to) : IntervalAction(d), to_(to) {}
    void onStart() override;
    void update(double t) override;

private:
    Vec2 from_, to_;
};

}  // namespace engine

// Moves a node by a displacement over a time.
#pragma once

#include "engine/actions/IntervalAction.h"
#include "engine/base/Vec2.h"

namespace engine {

class MoveBy : public IntervalAction {
public:
    // Relative: each step adds only its own increment, so it combines with other changes
    // made to the position meanwhile.
    static RefPtr<MoveBy> create(double duration, Vec2 delta);

protected:
    MoveBy(double d, Vec2 delta) : IntervalAction(d), delta_(delta) {}
    void onStart() override;
    void update(double t) override;

private:
    Vec2 delta_;
    Vec2 applied_;
};

}  // namespace engine

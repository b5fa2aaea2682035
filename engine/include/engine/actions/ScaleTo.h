// Scales a node to a uniform or per-axis scale over a time.
#pragma once

#include "engine/actions/IntervalAction.h"

namespace engine {

class ScaleTo : public IntervalAction {
public:
    static RefPtr<ScaleTo> create(double duration, float scale);
    static RefPtr<ScaleTo> create(double duration, float scaleX, float scaleY);

protected:
    ScaleTo(double d, float sx, float sy) : IntervalAction(d), toX_(sx), toY_(sy) {}
    void onStart() override;
    void update(double t) override;

private:
    float fromX_ = 1, fromY_ = 1, toX_, toY_;
};

}  // namespace engine

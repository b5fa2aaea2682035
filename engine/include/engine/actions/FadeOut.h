// Fades a node's opacity to zero over a time.
#pragma once

#include "engine/actions/IntervalAction.h"

namespace engine {

class FadeOut : public IntervalAction {
public:
    static RefPtr<FadeOut> create(double duration);

protected:
    explicit FadeOut(double d) : IntervalAction(d) {}
    void onStart() override;
    void update(double t) override;

private:
    float from_ = 255;
};

}  // namespace engine

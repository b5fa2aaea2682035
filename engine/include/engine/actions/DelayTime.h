// Waits for a time; the timer half of every "delay, then callback" sequence.
#pragma once

#include "engine/actions/IntervalAction.h"

namespace engine {

class DelayTime : public IntervalAction {
public:
    static RefPtr<DelayTime> create(double duration);

protected:
    explicit DelayTime(double d) : IntervalAction(d) {}
    void update(double) override {}
};

}  // namespace engine

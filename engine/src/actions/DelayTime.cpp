// A timed action that changes nothing.
#include "engine/actions/DelayTime.h"

namespace engine {

RefPtr<DelayTime> DelayTime::create(double duration) {
    return RefPtr<DelayTime>::adopt(new DelayTime(duration));
}

}  // namespace engine

// Progress of a transition, clamped so that drawing never overshoots.
#include "director/Transition.h"

#include <algorithm>

namespace engine {

double Transition::progress() const {
    if (duration_ <= 0) return 1.0;
    return std::clamp(elapsed_ / duration_, 0.0, 1.0);
}

}  // namespace engine

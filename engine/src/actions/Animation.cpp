// Frame lists for Animate. A hole in the list would only show up as a blank sprite much
// later, so it is refused where the list is made, with its position.
#include "engine/actions/Animation.h"

#include <stdexcept>
#include <string>

namespace engine {

RefPtr<Animation> Animation::create(std::vector<RefPtr<SpriteFrame>> frames, float delay,
                                    int loops) {
    for (size_t i = 0; i < frames.size(); ++i)
        if (!frames[i])
            throw std::invalid_argument("Animation: frame " + std::to_string(i) + " of " +
                                        std::to_string(frames.size()) + " is missing");
    return RefPtr<Animation>::adopt(new Animation(std::move(frames), delay, loops));
}

}  // namespace engine

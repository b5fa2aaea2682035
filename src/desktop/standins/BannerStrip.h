// The banner advert as the player would see it: a strip along the bottom edge of the
// screen. It takes no touches, so the game's buttons beneath stay usable.
#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace desktop {

class BannerStrip : public engine::Node {
public:
    static constexpr float kHeight = 56.0f;

    static engine::RefPtr<BannerStrip> create(engine::Size screen);
    std::string className() const override { return "BannerStrip"; }

private:
    explicit BannerStrip(engine::Size screen);
};

}  // namespace desktop

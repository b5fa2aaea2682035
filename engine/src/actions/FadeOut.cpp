// Linear fade from the opacity the node had when the action started.
#include "engine/actions/FadeOut.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

RefPtr<FadeOut> FadeOut::create(double duration) {
    return RefPtr<FadeOut>::adopt(new FadeOut(duration));
}

void FadeOut::onStart() { from_ = target_->getOpacity(); }

void FadeOut::update(double t) {
    const double left = t >= 1.0 ? 0.0 : from_ * (1.0 - t);
    target_->setOpacity(static_cast<uint8_t>(std::lround(left)));
}

}  // namespace engine

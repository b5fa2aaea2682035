// The black veil is drawn over whichever scene the half shows.
#include "director/FadeTransition.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

namespace engine {

void FadeTransition::draw(Renderer& renderer, Scene* outgoing, Scene* incoming) {
    const double p = progress();
    const bool firstHalf = p < 0.5;
    Scene* shown = firstHalf ? outgoing : incoming;
    // Rises to 1 at the midpoint, where the scenes swap unseen under full black, then falls:
    // progress 0.25 and 0.75 both give 0.5, hence alpha 128.
    const double darkness = firstHalf ? p * 2.0 : (1.0 - p) * 2.0;
    if (shown) shown->visit(renderer, Transform::identity(), 255);
    const auto alpha = static_cast<uint8_t>(std::lround(std::clamp(darkness, 0.0, 1.0) * 255.0));
    // Must follow the scene's visit to cover it; at either end alpha is 0 and nothing is filled.
    if (alpha > 0) renderer.fillRect(Rect(Vec2(), screen_), Color3B{0, 0, 0}, alpha);
}

}  // namespace engine

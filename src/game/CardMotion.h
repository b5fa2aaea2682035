// The two animations every card on the bar runs, player and enemy cards alike.
#pragma once

namespace engine {
class Sprite;
}

class CardMotion {
public:
    // From a flat line to full size in 0.25 s; then isActive turns true. isActive must
    // belong to the card, which owns the action that sets it.
    static void growIn(engine::Sprite& card, bool& isActive);
    // The 0.12 s squeeze, after which the card detaches itself from its parent.
    static void squeezeOut(engine::Sprite& card);
};

// A green or yellow card lying still on the timing bar; tapping it makes the hero attack.
#pragma once

#include <string>

#include "engine/scene/Sprite.h"

namespace engine {
class Properties;
}

enum PLAYER_CARD { YELLOW_SMALL = 0, GREEN = 1, YELLOW_BIG = 2 };

class PlayerCard : public engine::Sprite {
public:
    explicit PlayerCard(PLAYER_CARD type);

    // Grows in from a flat line; the card can be judged 0.25 s later.
    void startIn();
    // With byTap the attack is reported first; then the card leaves the bar's list and
    // squeezes out. Needs the bar as its parent.
    void removeCard(bool byTap);
    // The 0.12 s squeeze, after which the card detaches itself from the bar.
    void runExit();

    void describe(engine::Properties& props) const override;

    PLAYER_CARD cardType;
    bool isActive = false;
};

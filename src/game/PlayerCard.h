// A green or yellow card lying still on the timing bar; tapping it makes the hero attack.
#pragma once

#include <string>

#include "engine/scene/Sprite.h"

namespace engine {
class Properties;
}

enum PLAYER_CARD { YELLOW_SMALL = 0, GREEN = 1, YELLOW_BIG = 2 };

// What one kind of player card is: its picture, the tag it reports, and how many times
// the hero's rolled damage an attack with it deals.
struct PlayerCardKind {
    const char* picture;
    int tag;
    int damageFactor;
};

class PlayerCard : public engine::Sprite {
public:
    explicit PlayerCard(PLAYER_CARD type);

    // The one table of player card kinds, indexed by PLAYER_CARD.
    static const PlayerCardKind& kindOf(PLAYER_CARD type);
    // The damage factor of an attack reported with this tag (1 for a tag no kind has).
    static int damageFactorOf(int tag);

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

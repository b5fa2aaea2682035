// A red card sliding from the right end of the bar to the left: tapped it is a block, run
// out it is a hit. Fast, shield, bomb and skull cards vary that.
#pragma once

#include <string>

#include "engine/scene/Sprite.h"

namespace engine {
class Properties;
}

enum ENEMY_CARD { RED_NORMAL = 0, RED_FAST = 1, RED_SHIELD = 2, RED_BOMB = 3, RED_SKULL = 4 };

// What one kind of enemy card is: its picture and tag, how fast it slides and speeds up,
// its shield, and how many times the enemy's rolled damage its hit deals.
struct EnemyCardKind {
    const char* picture;
    int tag;
    float speed;                 // points per frame at the start
    float acceleration;          // added to the speed in every frame it moves
    const char* crackedPicture;  // shown once its shield cracks; null: no shield
    int hitFactor;
};

class EnemyCard : public engine::Sprite {
public:
    explicit EnemyCard(ENEMY_CARD type);

    // The one table of enemy card kinds, indexed by ENEMY_CARD.
    static const EnemyCardKind& kindOf(ENEMY_CARD type);
    // The damage factor of a hit reported with this tag (1 for a tag no kind has, a miss
    // included).
    static int hitFactorOf(int tag);

    void startIn();
    // byTap: tapped (a block) or ran out (a hit). An intact shield only cracks.
    void removeCard(bool byTap);
    // The 0.12 s squeeze, after which the card detaches itself from the bar.
    void runExit();

    void describe(engine::Properties& props) const override;

    ENEMY_CARD cardType;
    bool isActive = false;
    float speed = 3.0f;  // points per frame
    bool isShieldBroken = true;
};

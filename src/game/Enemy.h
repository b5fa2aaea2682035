// The enemy of one challenge: plays its frame animations and carries the numbers it was
// built with. It picks which of its two attacks to show and plays their sounds.
#pragma once

#include "game/Fighter.h"

class Enemy : public Fighter {
public:
    // nameIndex selects the look in Config::enemyName; health is also the maximum.
    Enemy(int nameIndex, int minDamage, int maxDamage, int health, bool isBoss);

    void idle();
    void attack();
    // Holds the last hit frame; the next attack returns to idle.
    void hit();
    void die();

    void describe(engine::Properties& props) const override;

    bool isBoss;
};

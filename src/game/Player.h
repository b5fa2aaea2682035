// The hero: plays its frame animations and carries its damage range and health, which the
// play screen reads and writes. It only picks which attack to show and plays its sounds.
#pragma once

#include "game/Fighter.h"

class Player : public Fighter {
public:
    // nameIndex selects the look in Config::playerName; the hero starts at 2-5 damage and
    // 100 of 100 health.
    explicit Player(int nameIndex);

    void startRun();
    void idle();
    void attack();
    void hit();
    void block();
    void die();
};

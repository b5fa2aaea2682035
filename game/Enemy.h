// The enemy of one challenge: plays its frame animations and carries the numbers it was
// built with. It picks which of its two attacks to show and plays their sounds.
#pragma once

#include <string>

#include "engine/actions/Action.h"
#include "engine/actions/Animate.h"
#include "engine/scene/Sprite.h"

namespace engine {
class Properties;
}

class Enemy : public engine::Sprite {
public:
    // nameIndex selects the look in Config::enemyName; health is also the maximum. The
    // anchor is the bottom-left corner.
    Enemy(int nameIndex, int minDamage, int maxDamage, int health, bool isBoss);

    void idle();
    void attack();
    // Holds the last hit frame; the next attack returns to idle.
    void hit();
    void die();
    void stopCurrentAction();
    void destroyCurrentAction();
    void stopCurrentAnimation();
    void destroyCurrentAnimation();

    void describe(engine::Properties& props) const override;

    int nameIndex;
    int minDamage;
    int maxDamage;
    int health;
    int maxHealth;
    bool isBoss;
    // Only remembered so they can be stopped; the node's action list owns them.
    engine::WeakRef<engine::Action> currentAction;
    engine::WeakRef<engine::Action> currentAnimation;

private:
    engine::RefPtr<engine::Animate> animation(const char* suffix, int frames, float delay) const;
    void oneShot(const engine::RefPtr<engine::Animate>& animate, bool backToIdle);
};

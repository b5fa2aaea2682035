// The hero: plays its frame animations and carries its damage range and health, which the
// play screen reads and writes. It only picks which attack to show and plays its sounds.
#pragma once

#include <string>

#include "engine/actions/Action.h"
#include "engine/actions/Animate.h"
#include "engine/scene/Sprite.h"

namespace engine {
class Properties;
}

class Player : public engine::Sprite {
public:
    // nameIndex selects the look in Config::playerName. The anchor is the bottom-left corner.
    explicit Player(int nameIndex);

    void startRun();
    void idle();
    void attack();
    void hit();
    void block();
    void die();
    void stopCurrentAction();
    void destroyCurrentAction();
    void stopCurrentAnimation();
    void destroyCurrentAnimation();

    void describe(engine::Properties& props) const override;

    int nameIndex;
    int minDamage = 2;
    int maxDamage = 5;
    int health = 100;
    int maxHealth = 100;
    // Only remembered so they can be stopped; the node's action list owns them.
    engine::WeakRef<engine::Action> currentAction;
    engine::WeakRef<engine::Action> currentAnimation;

private:
    engine::RefPtr<engine::Animate> animation(const char* word, int frames, float delay) const;
    void loop(const engine::RefPtr<engine::Animate>& animate);
    // backToIdle: attack, hit and block return to idle; the death holds its last frame.
    void oneShot(const engine::RefPtr<engine::Animate>& animate, bool backToIdle);
};

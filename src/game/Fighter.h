// What the hero and the enemy have in common: the look chosen from a name stem, the fighting
// numbers the play screen reads and writes, and the one remembered one-shot and loop.
#pragma once

#include <functional>
#include <string>

#include "engine/actions/Action.h"
#include "engine/actions/Animate.h"
#include "engine/scene/Sprite.h"

namespace engine {
class Properties;
}

class Fighter : public engine::Sprite {
public:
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
    // Only remembered so they can be stopped; the node's action list owns them.
    engine::WeakRef<engine::Action> currentAction;
    engine::WeakRef<engine::Action> currentAnimation;

protected:
    // Shows frame `stem`-idle1.png, anchored at the bottom-left corner; health is also the maximum.
    Fighter(const std::string& stem, int nameIndex, int minDamage, int maxDamage, int health);

    // The frames `stem`-`word`1.png ... played once each.
    engine::RefPtr<engine::Animate> animation(const char* word, int frames, float delay) const;
    // Runs the animation forever and remembers it as the loop.
    void loop(const engine::RefPtr<engine::Animate>& animate);
    // Runs the animation once and remembers it as the one-shot; at its end the one-shot is
    // forgotten first, so that `afterwards` (if any) does not stop the finishing one.
    void oneShot(const engine::RefPtr<engine::Animate>& animate, std::function<void()> afterwards);

private:
    std::string stem_;
};

// The remembered one-shot and loop of a fighter, and its frame animations by name.
#include "game/Fighter.h"

#include "engine/actions/Actions.h"
#include "engine/debug/Properties.h"
#include "game/Ultils.h"

// Builds a fighter's picture and numbers from a name stem and runs its animations through two
// remembered slots, one for an endless loop and one for a one-shot. Both slots are weak
// references, so they give the stop methods something to name without keeping an action alive.
Fighter::Fighter(const std::string& stem, int index, int minDamage_, int maxDamage_, int health_)
    : nameIndex(index),
      minDamage(minDamage_),
      maxDamage(maxDamage_),
      health(health_),
      maxHealth(health_),
      stem_(stem) {
    initWithFrameName(stem_ + "-idle1.png");
    setAnchorPoint({0.0f, 0.0f});
}

engine::RefPtr<engine::Animate> Fighter::animation(const char* word, int frames,
                                                   float delay) const {
    return Ultils::getAnimation(stem_ + "-" + word, frames, delay, 1);
}

void Fighter::loop(const engine::RefPtr<engine::Animate>& animate) {
    auto forever = engine::RepeatForever::create(animate);
    // Starting a loop does not stop the one before it and only overwrites the reference, so a loop
    // still running has to be stopped first or stopCurrentAnimation can no longer reach it.
    currentAnimation = forever;
    runAction(forever);
}

void Fighter::oneShot(const engine::RefPtr<engine::Animate>& animate,
                      std::function<void()> afterwards) {
    auto sequence = engine::Sequence::make(animate, engine::CallFunc::create([this, afterwards] {
                                               destroyCurrentAction();
                                               if (afterwards) afterwards();
                                           }));
    currentAction = sequence;
    runAction(sequence);
}

void Fighter::stopCurrentAction() {
    if (!currentAction) return;
    // A stopped sequence never gets to its closing call, so `afterwards` does not run and the
    // reference has to be cleared here.
    stopAction(currentAction.get());
    destroyCurrentAction();
}

void Fighter::destroyCurrentAction() { currentAction = nullptr; }

void Fighter::stopCurrentAnimation() {
    if (!currentAnimation) return;
    stopAction(currentAnimation.get());
    destroyCurrentAnimation();
}

void Fighter::destroyCurrentAnimation() { currentAnimation = nullptr; }

void Fighter::describe(engine::Properties& props) const {
    Sprite::describe(props);
    props.add("nameIndex", nameIndex);
    props.add("minDamage", minDamage);
    props.add("maxDamage", maxDamage);
    props.add("health", health);
    props.add("maxHealth", maxHealth);
}

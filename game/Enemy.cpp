// The enemy's animations. Unlike the hero it holds its last hit frame: only its next
// attack brings back the idle loop.
#include "game/Enemy.h"

#include "engine/actions/Actions.h"
#include "engine/debug/Properties.h"
#include "game/Config.h"
#include "game/SessionData.h"
#include "game/Sounds.h"
#include "game/Ultils.h"

// index selects the frame-name stem in Config::enemyName and must lie in 0 to 4. The enemy starts
// at full health, since health_ fills both health and maxHealth.
Enemy::Enemy(int index, int minDamage_, int maxDamage_, int health_, bool isBoss_)
    : nameIndex(index),
      minDamage(minDamage_),
      maxDamage(maxDamage_),
      health(health_),
      maxHealth(health_),
      isBoss(isBoss_) {
    initWithFrameName(Config::enemyName[nameIndex] + "-idle1.png");
    setAnchorPoint({0.0f, 0.0f});
}

// Joins stem and suffix: nameIndex 1 with "-hit" asks for "enemy-3-hit".
engine::RefPtr<engine::Animate> Enemy::animation(const char* suffix, int frames,
                                                 float delay) const {
    return Ultils::getAnimation(Config::enemyName[nameIndex] + suffix, frames, delay, 1);
}

// Overwrites currentAction without stopping its old value, so callers empty both slots first. With
// backToIdle false nothing follows the last frame.
void Enemy::oneShot(const engine::RefPtr<engine::Animate>& animate, bool backToIdle) {
    // The action is forgotten before idle() so that idle() does not stop the finishing one.
    auto sequence = engine::Sequence::make(animate, engine::CallFunc::create([this, backToIdle] {
                                               destroyCurrentAction();
                                               if (backToIdle) idle();
                                           }));
    currentAction = sequence;
    runAction(sequence);
}

// The loop is kept in currentAnimation, apart from the one-shots in currentAction, so each can be
// stopped by itself.
void Enemy::idle() {
    stopCurrentAnimation();
    stopCurrentAction();
    auto forever = engine::RepeatForever::create(animation("-idle", 9, 0.1f).get());
    currentAnimation = forever;
    runAction(forever);
}

void Enemy::attack() {
    stopCurrentAction();
    stopCurrentAnimation();
    // One draw picks both pictures and sound, so they match.
    const bool second = Ultils::getRandomNumber(1, 2) == 2;
    auto animate = animation(second ? "-attack2" : "-attack", 7, 0.05f);
    SessionData::getInstance()->playEffect(second ? Sounds::kAttack2 : Sounds::kAttack1);
    oneShot(animate, true);
}

// Cutting off an attack also drops its closing callback, so the pending return to idle never
// happens.
void Enemy::hit() {
    stopCurrentAction();
    stopCurrentAnimation();
    oneShot(animation("-hit", 3, 0.05f), false);
}

// The sink is relative and runs beside the animation; a second call would lower the sprite another
// 25.
void Enemy::die() {
    stopCurrentAction();
    stopCurrentAnimation();
    oneShot(animation("-die", 4, 0.1f), false);
    // Not remembered, so no later stop cancels the sink.
    runAction(engine::MoveBy::create(0.3, {0.0f, -25.0f}));
}

void Enemy::stopCurrentAction() {
    if (!currentAction) return;
    stopAction(currentAction.get());
    destroyCurrentAction();
}

// Only lets go of the reference; a running action plays on unless stopAction came first.
void Enemy::destroyCurrentAction() { currentAction = nullptr; }

// RepeatForever never ends by itself, so without this the idle loop would keep changing frames
// during a one-shot.
void Enemy::stopCurrentAnimation() {
    if (!currentAnimation) return;
    stopAction(currentAnimation.get());
    destroyCurrentAnimation();
}

void Enemy::destroyCurrentAnimation() { currentAnimation = nullptr; }

void Enemy::describe(engine::Properties& props) const {
    Sprite::describe(props);
    props.add("nameIndex", nameIndex);
    props.add("minDamage", minDamage);
    props.add("maxDamage", maxDamage);
    props.add("health", health);
    props.add("maxHealth", maxHealth);
    props.add("isBoss", isBoss);
}

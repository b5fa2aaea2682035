// The enemy's animations. Unlike the hero it holds its last hit frame: only its next
// attack brings back the idle loop.
#include "game/Enemy.h"

#include "engine/actions/Actions.h"
#include "engine/debug/Properties.h"
#include "game/Config.h"
#include "game/SessionData.h"
#include "game/Ultils.h"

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

engine::RefPtr<engine::Animate> Enemy::animation(const char* suffix, int frames,
                                                 float delay) const {
    return Ultils::getAnimation(Config::enemyName[nameIndex] + suffix, frames, delay, 1);
}

void Enemy::oneShot(engine::Animate* animate, bool backToIdle) {
    // The action is forgotten before idle() so that idle() does not stop the finishing one.
    auto sequence = engine::Sequence::make(animate, engine::CallFunc::create([this, backToIdle] {
                                               destroyCurrentAction();
                                               if (backToIdle) idle();
                                           }));
    currentAction = sequence.get();
    runAction(sequence.get());
}

void Enemy::idle() {
    stopCurrentAnimation();
    stopCurrentAction();
    auto forever = engine::RepeatForever::create(animation("-idle", 9, 0.1f).get());
    currentAnimation = forever.get();
    runAction(forever.get());
}

void Enemy::attack() {
    stopCurrentAction();
    stopCurrentAnimation();
    const bool second = Ultils::getRandomNumber(1, 2) == 2;
    auto animate = animation(second ? "-attack2" : "-attack", 7, 0.05f);
    SessionData::getInstance()->playEffect(second ? "sounds/attack2.mp3" : "sounds/attack1.mp3");
    oneShot(animate.get(), true);
}

void Enemy::hit() {
    stopCurrentAction();
    stopCurrentAnimation();
    oneShot(animation("-hit", 3, 0.05f).get(), false);
}

void Enemy::die() {
    stopCurrentAction();
    stopCurrentAnimation();
    oneShot(animation("-die", 4, 0.1f).get(), false);
    // Not remembered, so no later stop cancels the sink.
    runAction(engine::MoveBy::create(0.3, {0.0f, -25.0f}).get());
}

void Enemy::stopCurrentAction() {
    if (!currentAction) return;
    stopAction(currentAction);
    destroyCurrentAction();
}

void Enemy::destroyCurrentAction() { currentAction = nullptr; }

void Enemy::stopCurrentAnimation() {
    if (!currentAnimation) return;
    stopAction(currentAnimation);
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

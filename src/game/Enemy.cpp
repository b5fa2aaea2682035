// The enemy's animations. Unlike the hero it holds its last hit frame: only its next
// attack brings back the idle loop.
#include "game/Enemy.h"

#include "engine/actions/MoveBy.h"
#include "engine/debug/Properties.h"
#include "game/Config.h"
#include "game/SessionData.h"
#include "game/Sounds.h"
#include "game/Ultils.h"

Enemy::Enemy(int index, int minDamage_, int maxDamage_, int health_, bool isBoss_)
    : Fighter(Config::enemyName[index], index, minDamage_, maxDamage_, health_), isBoss(isBoss_) {}

void Enemy::idle() {
    stopCurrentAnimation();
    stopCurrentAction();
    loop(animation("idle", 9, 0.1f));
}

void Enemy::attack() {
    stopCurrentAction();
    stopCurrentAnimation();
    const bool second = Ultils::getRandomNumber(1, 2) == 2;
    auto animate = animation(second ? "attack2" : "attack", 7, 0.05f);
    SessionData::getInstance()->playEffect(second ? Sounds::kAttack2 : Sounds::kAttack1);
    oneShot(animate, [this] { idle(); });
}

void Enemy::hit() {
    stopCurrentAction();
    stopCurrentAnimation();
    oneShot(animation("hit", 3, 0.05f), nullptr);
}

void Enemy::die() {
    stopCurrentAction();
    stopCurrentAnimation();
    oneShot(animation("die", 4, 0.1f), nullptr);
    // Not remembered, so no later stop cancels the sink.
    runAction(engine::MoveBy::create(0.3, {0.0f, -25.0f}));
}

void Enemy::describe(engine::Properties& props) const {
    Fighter::describe(props);
    props.add("isBoss", isBoss);
}

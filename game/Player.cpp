// The hero's animations. Every method stops what is remembered first, so a one-shot never
// plays over a loop and a loop never over a one-shot.
#include "game/Player.h"

#include "engine/actions/Actions.h"
#include "engine/debug/Properties.h"
#include "game/Config.h"
#include "game/SessionData.h"
#include "game/Sounds.h"
#include "game/Ultils.h"

// Turns each request into one action on the node. The public animation methods clear whatever is
// remembered, build an Animate through animation(), and hand it to loop() or oneShot(), which
// record it in currentAnimation or currentAction before running it. When a one-shot ends, its
// callback clears currentAction and, where asked, calls idle() to start a loop again. nameIndex
// must be a valid index into Config::playerName, since the first frame and the later animations
// take their names from it.
Player::Player(int index) : nameIndex(index) {
    initWithFrameName(Config::playerName[nameIndex] + "-idle1.png");
    setAnchorPoint({0.0f, 0.0f});
}

engine::RefPtr<engine::Animate> Player::animation(const char* word, int frames, float delay) const {
    return Ultils::getAnimation(Config::playerName[nameIndex] + "-" + word, frames, delay, 1);
}

void Player::loop(const engine::RefPtr<engine::Animate>& animate) {
    // A loop has no end of its own; it runs until a later method calls stopCurrentAnimation().
    auto forever = engine::RepeatForever::create(animate);
    currentAnimation = forever;
    runAction(forever);
}

void Player::oneShot(const engine::RefPtr<engine::Animate>& animate, bool backToIdle) {
    // The action is forgotten before idle() so that idle() does not stop the finishing one.
    auto sequence = engine::Sequence::make(animate, engine::CallFunc::create([this, backToIdle] {
                                               destroyCurrentAction();
                                               if (backToIdle) idle();
                                           }));
    currentAction = sequence;
    runAction(sequence);
}

void Player::startRun() {
    stopCurrentAction();
    stopCurrentAnimation();
    loop(animation("run", 8, 0.08f));
}

void Player::idle() {
    stopCurrentAnimation();
    stopCurrentAction();
    loop(animation("idle", 5, 0.1f));
}

void Player::attack() {
    stopCurrentAction();
    stopCurrentAnimation();
    struct Variant {
        const char* word;
        int frames;
        const char* sound;
    };
    static constexpr Variant kVariants[3] = {{"attack", 8, Sounds::kAttack1},
                                             {"attackii", 9, Sounds::kAttack2},
                                             {"attackiii", 8, Sounds::kAttack1}};
    // Rolls 1 to 3 map to indexes 0 to 2: a roll of 2 picks index 1, "attackii" with 9 frames and
    // kAttack2. Frame counts differ, so word and count must change together.
    const Variant& variant = kVariants[Ultils::getRandomNumber(1, 3) - 1];
    auto animate = animation(variant.word, variant.frames, 0.05f);
    SessionData::getInstance()->playEffect(variant.sound);
    oneShot(animate, true);
}

void Player::hit() {
    stopCurrentAction();
    stopCurrentAnimation();
    oneShot(animation("hit", 4, 0.05f), true);
}

void Player::block() {
    stopCurrentAction();
    stopCurrentAnimation();
    oneShot(animation("block", 4, 0.05f), true);
    SessionData::getInstance()->playEffect(Sounds::kBlock);
}

void Player::die() {
    stopCurrentAction();
    stopCurrentAnimation();
    // With false the closing callback only clears currentAction, so no loop starts until another
    // method is called.
    oneShot(animation("die", 7, 0.05f), false);
}

void Player::stopCurrentAction() {
    if (!currentAction) return;
    stopAction(currentAction.get());
    destroyCurrentAction();
}

// Only drops the reference: an action still running goes on, which is why stopCurrentAction()
// calls stopAction() first.
void Player::destroyCurrentAction() { currentAction = nullptr; }

void Player::stopCurrentAnimation() {
    if (!currentAnimation) return;
    stopAction(currentAnimation.get());
    destroyCurrentAnimation();
}

void Player::destroyCurrentAnimation() { currentAnimation = nullptr; }

void Player::describe(engine::Properties& props) const {
    Sprite::describe(props);
    props.add("nameIndex", nameIndex);
    props.add("minDamage", minDamage);
    props.add("maxDamage", maxDamage);
    props.add("health", health);
    props.add("maxHealth", maxHealth);
}

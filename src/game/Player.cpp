// The hero's animations. Every method stops what is remembered first, so a one-shot never
// plays over a loop and a loop never over a one-shot.
#include "game/Player.h"

#include "game/Config.h"
#include "game/SessionData.h"
#include "game/Sounds.h"
#include "game/Ultils.h"

Player::Player(int index) : Fighter(Config::playerName[index], index, 2, 5, 100) {}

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
    const Variant& variant = kVariants[Ultils::getRandomNumber(1, 3) - 1];
    auto animate = animation(variant.word, variant.frames, 0.05f);
    SessionData::getInstance()->playEffect(variant.sound);
    oneShot(animate, [this] { idle(); });
}

void Player::hit() {
    stopCurrentAction();
    stopCurrentAnimation();
    oneShot(animation("hit", 4, 0.05f), [this] { idle(); });
}

void Player::block() {
    stopCurrentAction();
    stopCurrentAnimation();
    oneShot(animation("block", 4, 0.05f), [this] { idle(); });
    SessionData::getInstance()->playEffect(Sounds::kBlock);
}

// The death holds its last frame.
void Player::die() {
    stopCurrentAction();
    stopCurrentAnimation();
    oneShot(animation("die", 7, 0.05f), nullptr);
}

// The hero and the enemy: the frames of every animation for every look, what a new
// animation stops, what each fighter holds when an animation ends, and their sounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "FightTest.h"
#include "engine/scene/Layer.h"
#include "game/Config.h"
#include "game/Enemy.h"
#include "game/Player.h"
#include "game/SessionData.h"

namespace {

// Checks the fighters by the name of the frame they show after each update. show() places a
// fighter on a shared layer, framesShown() starts an animation and collects the names, and names()
// builds the list they are compared with. The other tests step to a chosen moment of an attack,
// hit or death and look at the held frame and the actions still running. The last one reads the
// recorded audio requests instead. Update counts assume 60 a second.
std::vector<std::string> names(const std::string& prefix, int count) {
    std::vector<std::string> frames;
    for (int i = 1; i <= count; ++i) frames.push_back(prefix + std::to_string(i) + ".png");
    return frames;
}

}  // namespace

class FighterTest : public FightTest {
protected:
    // The first call creates the layer and later calls add to it, so a test can show several
    // fighters at once. The layer keeps the fighter alive; the returned pointer does not. The
    // start height of 270 is what the sinking test measures from.
    template <class Fighter, class... Args>
    Fighter* show(Args... args) {
        if (!layer) layer = runLayer(engine::Layer::create());
        auto fighter = engine::makeRef<Fighter>(args...);
        fighter->setPosition(300, 270);
        layer->addChild(fighter);
        return fighter.get();
    }

    // The distinct frames shown, in order, over `frames` frames after `start`.
    std::vector<std::string> framesShown(engine::Node& fighter, const std::function<void()>& start,
                                         int frames) {
        std::vector<std::string> shown;
        start();
        for (int i = 0; i < frames; ++i) {
            updateOnly();
            const std::string name = fighter.shownFrameName();
            // Only a repeat of the previous name is dropped, so a loop that comes round to its
            // first frame adds that name again. The update counts passed in have to allow for
            // this.
            if (shown.empty() || shown.back() != name) shown.push_back(name);
        }
        return shown;
    }

    int effectsPlayed(const std::string& file) {
        int count = 0;
        // Counts since the last clearRequests(), so a test that compares numbers has to clear the
        // requests first.
        for (const auto& r : audioRequests())
            count += r.kind == engine::AudioRequest::Kind::PlayEffect && r.file == file;
        return count;
    }

    engine::Layer* layer = nullptr;
};

TEST_F(FighterTest, HeroAnimationsUseTheFramesOfItsLook) {
    struct Case {
        const char* word;
        int frames;
        void (Player::*method)();
    };
    const Case cases[] = {{"idle", 5, &Player::idle},
                          {"run", 8, &Player::startRun},
                          {"hit", 4, &Player::hit},
                          {"block", 4, &Player::block},
                          {"die", 7, &Player::die}};
    for (int look = 0; look < 2; ++look) {
        const std::string stem = Config::playerName[look];
        Player* hero = show<Player>(look);
        EXPECT_EQ(hero->shownFrameName(), stem + "-idle1.png");
        EXPECT_EQ(hero->getAnchorPoint(), engine::Vec2(0, 0));
        for (const Case& c : cases) {
            // Six updates a frame, less one, stops the five-frame idle at 29, just before it would
            // start over. Faster animations run past their end: the hit takes 12 updates of its
            // 23, and the idle frames that follow are cut off below.
            auto shown = framesShown(
                *hero, [&] { (hero->*c.method)(); }, c.frames * 6 - 1);
            // The minimum keeps resize() from padding a list that is too short with empty names.
            shown.resize(std::min<size_t>(shown.size(), c.frames));
            EXPECT_EQ(shown, names(stem + "-" + c.word, c.frames)) << stem << " " << c.word;
        }
        // The attack is one of three, each with its own frames.
        const std::vector<std::vector<std::string>> attacks = {names(stem + "-attack", 8),
                                                               names(stem + "-attackii", 9),
                                                               names(stem + "-attackiii", 8)};
        std::vector<int> variantsSeen(3, 0);
        // The variant is drawn at random. The fixture's fixed seed makes the 15 draws the same on
        // every run, so the check that all three turn up is repeatable.
        for (int i = 0; i < 15; ++i) {
            auto shown = framesShown(
                *hero, [&] { hero->attack(); }, 28);
            // Nine is the length of the longest attack. An eight-frame attack may therefore still
            // carry an idle frame at the end, which is why the list is cut again to each variant's
            // length before comparing.
            shown.resize(std::min<size_t>(shown.size(), 9));
            bool matched = false;
            for (size_t v = 0; v < attacks.size(); ++v) {
                std::vector<std::string> head(
                    shown.begin(), shown.begin() + std::min(shown.size(), attacks[v].size()));
                if (head == attacks[v]) {
                    ++variantsSeen[v];
                    matched = true;
                    break;
                }
            }
            EXPECT_TRUE(matched) << shown.front();
        }
        for (int v = 0; v < 3; ++v) EXPECT_GT(variantsSeen[v], 0) << "variant " << v + 1;
    }
}

TEST_F(FighterTest, EnemyAnimationsUseTheFramesOfEveryLook) {
    // Enemy looks count from 1, unlike the hero's, which start at 0.
    for (int look = 1; look <= 4; ++look) {
        const std::string stem = Config::enemyName[look];
        Enemy* enemy = show<Enemy>(look, 3, 7, 40, look == 4);
        EXPECT_EQ(enemy->shownFrameName(), stem + "-idle1.png");
        // One update short of nine frames at six updates each; one more could bring the first
        // frame round again as a tenth name.
        auto idle = framesShown(
            *enemy, [&] { enemy->idle(); }, 53);
        EXPECT_EQ(idle, names(stem + "-idle", 9)) << stem;
        // No trimming is needed here: the enemy holds its last hit frame, so surplus updates add
        // no new name. The same goes for its death.
        EXPECT_EQ(framesShown(
                      *enemy, [&] { enemy->hit(); }, 20),
                  names(stem + "-hit", 3))
            << stem;
        EXPECT_EQ(framesShown(
                      *enemy, [&] { enemy->die(); }, 30),
                  names(stem + "-die", 4))
            << stem;
        // Both attacks, the second with the 2 right before the frame number.
        bool seen[2] = {false, false};
        for (int i = 0; i < 12; ++i) {
            // 21 updates stay within the attack, as the enemy is back on its first idle frame
            // after 22. The whole list must therefore match one variant exactly.
            auto shown = framesShown(
                *enemy, [&] { enemy->attack(); }, 21);
            if (shown == names(stem + "-attack", 7))
                seen[0] = true;
            else if (shown == names(stem + "-attack2", 7))
                seen[1] = true;
            else
                ADD_FAILURE() << stem << " attack began with " << shown.front();
        }
        EXPECT_TRUE(seen[0] && seen[1]) << stem;
    }
}

TEST_F(FighterTest, AnAttackCutShortNeverReachesItsEnd) {
    Player* hero = show<Player>(0);
    hero->attack();
    // Counted from the first attack, its end would fall at update 24 at the earliest. The first
    // check comes at update 27, which is 15 updates into the second attack and before its own end.
    updateOnly(12);  // 0.2 s into an attack of at least 0.4 s
    hero->attack();
    // Had the first attack's end run at 0.4 s, its idle() would have cut the second short.
    updateOnly(15);
    EXPECT_NE(hero->shownFrameName().find("-attack"), std::string::npos) << hero->shownFrameName();
    EXPECT_NE(hero->currentAction, nullptr);
    updateOnly(15);
    // `currentAction` is empty again once the attack has ended, while `currentAnimation` holds the
    // idle loop that took over.
    EXPECT_EQ(hero->currentAction, nullptr);
    EXPECT_NE(hero->currentAnimation, nullptr);
    EXPECT_EQ(hero->getNumberOfRunningActions(), 1u);  // just the fresh idle loop
}

TEST_F(FighterTest, HeroReturnsToIdleAfterAHitButHoldsItsDeath) {
    Player* hero = show<Player>(1);
    hero->idle();
    // Moves the idle loop on to its fourth frame, so that seeing frame 1 after the hit proves a
    // new loop and not the old one resumed.
    updateOnly(20);
    hero->hit();
    updateOnly(12 + 1);  // four frames in 0.2 s, then the first step of the new loop
    EXPECT_EQ(hero->shownFrameName(), "mainchar-phep-idle1.png");  // a fresh loop from frame 1
    hero->die();
    updateOnly(30);
    EXPECT_EQ(hero->shownFrameName(), "mainchar-phep-die7.png");
    EXPECT_EQ(hero->currentAction, nullptr);
    // With nothing running, no later step can take the hero out of the death frame; it takes a
    // call such as idle().
    EXPECT_EQ(hero->getNumberOfRunningActions(), 0u);
    hero->idle();  // a revive: nothing to stop
    updateOnly();
    EXPECT_EQ(hero->shownFrameName(), "mainchar-phep-idle1.png");
}

TEST_F(FighterTest, EnemyHoldsItsLastHitFrameUntilItAttacks) {
    Enemy* enemy = show<Enemy>(2, 3, 7, 40, false);
    enemy->idle();
    enemy->hit();
    updateOnly(10);
    EXPECT_EQ(enemy->shownFrameName(), "enemy-4-hit3.png");
    // The hit stopped the idle loop and started nothing after it, so the frame stays until the
    // next call.
    EXPECT_EQ(enemy->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(enemy->currentAction, nullptr);
    enemy->attack();
    updateOnly(22);
    EXPECT_EQ(enemy->shownFrameName(), "enemy-4-idle1.png");
    EXPECT_NE(enemy->currentAnimation, nullptr);

    // An attack during a hit cuts the hit: it ends in idle, not on a hit frame.
    enemy->hit();
    // Two updates leave the hit unfinished when the attack comes in.
    updateOnly(2);
    enemy->attack();
    updateOnly(30);
    EXPECT_NE(enemy->shownFrameName().find("-idle"), std::string::npos);
}

TEST_F(FighterTest, DyingEnemySinksTwentyFivePoints) {
    Enemy* enemy = show<Enemy>(4, 10, 20, 500, true);
    enemy->idle();
    enemy->die();
    // The sinking is complete after 18 updates, 0.3 s, and the last death frame is reached by 24.
    // The 30 updates after that show that the enemy neither sinks further nor returns to its old
    // height.
    updateOnly(18);
    EXPECT_FLOAT_EQ(enemy->getPositionY(), 270 - 25);
    updateOnly(6);
    EXPECT_EQ(enemy->shownFrameName(), "enemy-1-die4.png");
    EXPECT_EQ(enemy->currentAction, nullptr);
    updateOnly(30);
    EXPECT_FLOAT_EQ(enemy->getPositionY(), 270 - 25);
}

TEST_F(FighterTest, FightersSoundOnlyWithTheSwitchOn) {
    Player* hero = show<Player>(0);
    Enemy* enemy = show<Enemy>(1, 3, 7, 40, false);
    for (bool soundOn : {true, false}) {
        // changeSoundStatus() flips the switch, so it is called only when the state differs from
        // the wanted one.
        if (SessionData::getInstance()->isSoundOn != soundOn)
            SessionData::getInstance()->changeSoundStatus();
        engine().audio().clearRequests();
        // Six rounds with two fighters make 12 attacks. No frame is stepped in between, so the
        // sounds have to be requested by the calls themselves.
        for (int i = 0; i < 6; ++i) {
            hero->attack();
            enemy->attack();
        }
        hero->block();
        hero->hit();
        hero->die();
        enemy->hit();
        enemy->die();
        // Either file may be used for an attack, so the sum is checked and not the share of each.
        // With the one block this gives the 13 requests expected below.
        const int attacks =
            effectsPlayed("sounds/attack1.mp3") + effectsPlayed("sounds/attack2.mp3");
        EXPECT_EQ(attacks, soundOn ? 12 : 0);
        EXPECT_EQ(effectsPlayed("sounds/block.mp3"), soundOn ? 1 : 0);
        EXPECT_EQ(audioRequests().size(), soundOn ? 13u : 0u);  // hit and death are silent
        for (const auto& r : audioRequests()) {
            EXPECT_FALSE(r.loop);
            EXPECT_EQ(r.gain, 1.0f);
        }
    }
}

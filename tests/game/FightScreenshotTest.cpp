// Headless pictures of the fight for a person to look at: the pieces on their own, then one
// picture per phase of a run. Written only when VARNOK_SHOTS_DIR names a folder (ShotFolder).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "FightTest.h"
#include "ShotFolder.h"
#include "engine/scene/Layer.h"
#include "game/ComboBar.h"
#include "game/Config.h"
#include "game/Enemy.h"
#include "game/HeathBar.h"
#include "game/Player.h"

// Brings the fight to chosen moments and saves a picture of each. One test lays loose pieces on a
// bare layer; the others take a real play screen from phase to phase with the FightTest helpers,
// setting health or combo by hand to force the next event. The frames stepped before each shot
// decide which moment of an animation it catches.
class FightScreenshotTest : public FightTest {
protected:
    void SetUp() override {
        shotsDir = ShotFolder::fromEnvironment();
        // Skips before the base SetUp, so no sheets are loaded when there is nowhere to write; a
        // skip in SetUp also keeps the test body from running.
        if (shotsDir.empty()) GTEST_SKIP() << "set VARNOK_SHOTS_DIR to write the pictures";
        FightTest::SetUp();
    }
    void shot(const std::string& name) { ShotFolder::save(engine(), shotsDir, name); }

    std::filesystem::path shotsDir;
};

TEST_F(FightScreenshotTest, ThePiecesOfTheFight) {
    auto* layer = runLayer(engine::Layer::create());
    auto bar = engine::makeRef<MainBar>();
    bar->setPosition(568, 200);
    layer->addChild(bar);
    for (int i = 0; i < 5; ++i) bar->addPlayerCard();
    const ENEMY_CARD kinds[] = {RED_NORMAL, RED_FAST, RED_SHIELD, RED_BOMB, RED_SKULL};
    for (int i = 0; i < 5; ++i) {
        // The bar adds a normal card, which is then swapped for one of the wanted kind in the same
        // list slot, so list and children stay in step. The x positions run 250, 370, 490, 610,
        // 730.
        bar->addNormalRedCard();
        auto card = engine::makeRef<EnemyCard>(kinds[i]);
        card->setPosition(250 + 120 * i, bar->getContentSize().height / 2);
        bar->enemyCards.back()->removeFromParent();
        bar->enemyCards.back() = card;
        bar->addChild(card, 5);
    }
    auto combo = engine::makeRef<ComboBar>();
    combo->setPosition(568, 90);
    combo->comboCount = 6;
    layer->addChild(combo);
    for (bool isPlayer : {true, false}) {
        auto gauge = engine::makeRef<HeathBar>(isPlayer);
        gauge->setPosition(isPlayer ? 340 : 796, 560);
        gauge->reset(100);
        // Set after reset(100), with different values so that the two gauges can be told apart.
        gauge->currentValue = isPlayer ? 70 : 35;
        gauge->start();
        layer->addChild(gauge);
    }
    auto hero = engine::makeRef<Player>(0);
    hero->setPosition(200, 300);
    hero->idle();
    layer->addChild(hero);
    auto enemy = engine::makeRef<Enemy>(2, 3, 7, 40, false);
    enemy->setPosition(750, 300);
    enemy->idle();
    layer->addChild(enemy);
    step(80);
    shot("pieces");
}

TEST_F(FightScreenshotTest, EveryPhaseOfARun) {
    buildRun();
    step(60);
    shot("1-run-in");
    for (int i = 0; i < 400 && !screen->isInputEnabled; ++i) step();
    step();
    shot("2-tap-to-fight");
    tap(300, 500);
    // Nobody taps during the next 330 frames, 5.5 s, so the hero needs enough health to survive
    // them.
    screen->player->health = screen->player->maxHealth = 100000;
    step(330);
    shot("3-fighting");

    screen->comboBar->comboCount = 6;
    step(2);
    const engine::Vec2 gauge = screen->comboTapArea->getPosition();
    tap(gauge.x, gauge.y);
    step(15);
    shot("4-combo-flight");
    step(25);
    shot("5-combo-impact");
    step(60);

    tapAt(buttonCentre("pause button.png"));
    step();
    shot("6-pause-menu");
    tapAt(buttonCentre("resume button.png"));

    // With one point of health left, a single reported attack ends the fight and brings up the
    // reward board.
    screen->enemy->health = 1;
    screen->handlePlayerAttack(1);
    step(70);
    shot("7-reward-dialog");
    // Which rewards the board offers is not known here, so the first option found on screen is
    // tapped and the search ends.
    for (const std::string& option : Config::rewardOptionName) {
        if (!findNodeShowing(option)) continue;
        tapAt(buttonCentre(option));
        break;
    }
    step(40);
    shot("9-next-run-in");
}

TEST_F(FightScreenshotTest, TheReviveBoard) {
    openFight();
    step(200);
    // The same shortcut for the hero: one hit leads to the revive board.
    screen->player->health = 1;
    screen->handlePlayerHit(3);
    step(70);
    shot("8-revive-dialog");
}

// Numbers six and seven digits long: the ranges, the gauges, the level and the power.
TEST_F(FightScreenshotTest, TheFightAtVeryHighChallenges) {
    for (int challenge : {10000, 100000}) {
        leadRunTo(challenge);
        step(60);
        shot("10-run-in-challenge-" + std::to_string(challenge));
        // The tap opens the fight only once the run-in has enabled input.
        finishRunIn();
        tap(300, 500);
        step(200);
        shot("11-fight-challenge-" + std::to_string(challenge));
    }
}

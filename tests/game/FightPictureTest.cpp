// The fight drawn headless from the fixture's fixed seed must match the committed pictures
// in references/ pixel for pixel: its pieces side by side (every enemy card kind, gauges part
// full, a charged combo bar: no seeded run shows them all at once) and the run-in and fight at
// challenges whose numbers are six and seven digits long, shrunk in their places (the arm64
// build runs this under the emulator). VARNOK_UPDATE_REFERENCES=1 writes the pictures drawn
// now over the committed ones, for a change meant to alter them; VARNOK_DRAWN_PICTURES=DIR
// keeps a copy of each picture drawn in DIR (scripts/screenshots).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "FightTest.h"
#include "PictureComparison.h"
#include "engine/scene/Layer.h"
#include "game/ComboBar.h"
#include "game/Enemy.h"
#include "game/HeathBar.h"
#include "game/Player.h"

class FightPictureTest : public FightTest {
protected:
    // Saves the last drawn frame as NAME.png and compares it with the committed picture.
    void expectPicture(const std::string& name) {
        const std::filesystem::path file = name + ".png";
        const std::filesystem::path drawn = std::filesystem::path(writableDir()) / file;
        ASSERT_TRUE(engine().saveScreenshot(drawn.string())) << drawn;
        const auto overwrite = std::filesystem::copy_options::overwrite_existing;
        if (const char* keep = std::getenv("VARNOK_DRAWN_PICTURES"); keep && *keep) {
            std::filesystem::create_directories(keep);
            std::filesystem::copy_file(drawn, std::filesystem::path(keep) / file, overwrite);
        }
        const std::filesystem::path reference =
            std::filesystem::path(VARNOK_FIGHT_REFERENCES) / file;
        if (std::getenv("VARNOK_UPDATE_REFERENCES")) {
            std::filesystem::copy_file(drawn, reference, overwrite);
            std::fprintf(stderr, "wrote the picture drawn now to %s\n", reference.c_str());
            return;
        }
        const PictureComparison comparison = PictureComparison::of(drawn, reference);
        ASSERT_EQ(comparison.error(), "") << name;
        EXPECT_EQ(comparison.describe(), "") << name << " is not the committed picture";
    }
};

TEST_F(FightPictureTest, ThePiecesOfTheFight) {
    auto* layer = runLayer(engine::Layer::create());
    auto bar = engine::makeRef<MainBar>();
    bar->setPosition(568, 200);
    layer->addChild(bar);
    for (int i = 0; i < 5; ++i) bar->addPlayerCard();
    const ENEMY_CARD kinds[] = {RED_NORMAL, RED_FAST, RED_SHIELD, RED_BOMB, RED_SKULL};
    for (int i = 0; i < 5; ++i) {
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
    expectPicture("pieces");
}

// Numbers six and seven digits long: the ranges, the gauges, the level and the power.
TEST_F(FightPictureTest, TheFightAtVeryHighChallenges) {
    for (int challenge : {10000, 100000}) {
        leadRunTo(challenge);
        step(60);
        expectPicture("10-run-in-challenge-" + std::to_string(challenge));
        finishRunIn();
        tap(300, 500);
        step(200);
        expectPicture("11-fight-challenge-" + std::to_string(challenge));
    }
}

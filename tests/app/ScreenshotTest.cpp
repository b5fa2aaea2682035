// Pictures of every screen for a person to look at: written only when VARNOK_SHOTS_DIR
// names a folder, e.g. VARNOK_SHOTS_DIR=/tmp/varnok-shots ./app_tests --gtest_filter='Screenshot*'.
#include <filesystem>

#include "ScreenTest.h"
#include "ShotFolder.h"
#include "game/ResultScene.h"
#include "game/SessionData.h"
#include "game/SettingScene.h"
#include "game/SplashScene.h"
#include "game/TutorialScene.h"

// Walks through the home, settings, tutorial and result screens and hands each state to shoot(),
// which saves it as a named picture. The target folder is settled before the base SetUp runs, and
// without one the test is skipped.
class ScreenshotTest : public ScreenTest {
protected:
    void SetUp() override {
        shotsDir = ShotFolder::fromEnvironment();
        if (shotsDir.empty()) GTEST_SKIP() << "set VARNOK_SHOTS_DIR to write the pictures";
        ScreenTest::SetUp();
    }
    void shoot(const std::string& name) {
        step();
        ShotFolder::save(engine(), shotsDir, name);
    }

    std::filesystem::path shotsDir;
};

TEST_F(ScreenshotTest, EveryScreen) {
    runScene(SplashScene::createScene());
    settle();
    shoot("home");

    tapOn("setting button.png");
    settle();
    shoot("settings");
    // The switch pictures take their state when the scene is built, so a new scene is made after
    // the flag changes.
    SessionData::getInstance()->isMusicOn = false;
    runScene(SettingScene::createScene());
    step();
    shoot("settings-music-off");

    runScene(TutorialScene::createScene());
    settle();
    shoot("tutorial-page1");
    tapOn("play button.png");
    // Long enough for the slide to the second page to end.
    step(30);
    shoot("tutorial-page2");

    SessionData::getInstance()->enemiesSlain = 12;
    SessionData::getInstance()->highestCombo = 37;
    runScene(ResultScene::createScene());
    settle();
    shoot("result");
}

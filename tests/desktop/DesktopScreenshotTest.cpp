// Pictures of the desktop's stand-ins for the host application over the home screen, for a
// person to look at: the banner, the interstitial advert, the rewarded video, the
// leaderboard panel and an achievement's notice. Written only when VARNOK_SHOTS_DIR names a
// folder (ShotFolder).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "EngineFixture.h"
#include "ShotFolder.h"
#include "engine/input/EventDispatcher.h"
#include "desktop/standins/StandIns.h"
#include "desktop/standins/LeaderboardPanel.h"
#include "game/SplashScene.h"
#include "platform/AppManager.h"

namespace desktop {
namespace {

class DesktopScreenshotTest : public EngineTest {
protected:
    void SetUp() override {
        shotsDir = ShotFolder::fromEnvironment();
        if (shotsDir.empty()) GTEST_SKIP() << "set VARNOK_SHOTS_DIR to write the pictures";
        EngineTest::SetUp();
        host = std::make_unique<StandIns>(engine(), StandIns::VideoReports{[] {}, [] {}});
        runScene(SplashScene::createScene());
        stepUntilIdle();
    }
    void TearDown() override {
        host.reset();
        EngineTest::TearDown();
    }
    void shoot(const std::string& name) {
        step();
        ShotFolder::save(engine(), shotsDir, name);
    }

    std::filesystem::path shotsDir;
    std::unique_ptr<StandIns> host;
};

TEST_F(DesktopScreenshotTest, TheHostStandIns) {
    AppManager::shared()->showAdmob();
    shoot("desktop-banner");

    AppManager::shared()->showInterstitialAdmob();
    step(30);
    shoot("desktop-interstitial");
    engine().events().injectKey(engine::Key::Back);  // its close button
    step(2);

    AppManager::shared()->sendScore(42, VARNOK_LEADERBOARD_ID);
    AppManager::shared()->showLeaderBoard();
    shoot("desktop-leaderboard");
    host->leaderboardPanel()->close();

    AppManager::shared()->submitAchievement(VARNOK_ACHIEVEMENT_30);
    step(10);
    shoot("desktop-achievement");
}

}  // namespace
}  // namespace desktop

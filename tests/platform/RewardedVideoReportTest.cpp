// The host's two reports on a rewarded video, through the exported native callbacks, reach
// the play screen that asked, and nothing once that screen has gone or when none asked.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/hostcalls/HostCallTable.h"
#include "game/PlayScene.h"
#include "game/Player.h"
#include "platform/AppManager.h"

namespace {

class RewardedVideoReportTest : public EngineTest {
protected:
    // A real run whose hero has fallen in the fight and whose player chose the video.
    PlayScene* runAwaitingVideo() {
        // The play screen draws on the interface sheets that the home screen loads.
        loadSheets({"res/ui_effects", "res/ui_game_over", "res/ui_game_setting", "res/ui_home",
                    "res/ui_play", "res/ui_additional_sprites", "res/ui_game_over_dialog"});
        engine::Scene* scene = runScene(PlayScene::createScene());
        stepUntilIdle();
        auto* screen = dynamic_cast<PlayScene*>(scene->getChildren().front().get());
        if (!screen || !screen->player) return nullptr;
        screen->isFightStarted = true;
        screen->player->health = 0;
        screen->playerDied();
        screen->revive(15);
        step();
        return screen;
    }

    static void videoComplete() {
        Java_com_app_manager_AndroidManager_videoComplete(nullptr, nullptr);
    }
    static void gameOver() { Java_com_app_manager_AndroidManager_gameOver(nullptr, nullptr); }
};

TEST_F(RewardedVideoReportTest, ReportsWithNoRequestingScreenDoNothing) {
    ASSERT_EQ(mPlayScene, nullptr);
    videoComplete();
    gameOver();
    EXPECT_TRUE(hostTable().calls().empty());
}

TEST_F(RewardedVideoReportTest, VideoCompleteRevivesTheWaitingHero) {
    PlayScene* screen = runAwaitingVideo();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(mPlayScene, screen);
    videoComplete();
    EXPECT_EQ(screen->player->health, screen->player->maxHealth);
    EXPECT_GT(screen->player->health, 0);
}

TEST_F(RewardedVideoReportTest, GameOverEndsTheWaitingRun) {
    PlayScene* screen = runAwaitingVideo();
    ASSERT_NE(screen, nullptr);
    gameOver();
    EXPECT_FALSE(screen->isFightStarted);
    EXPECT_EQ(screen->player->health, 0);
}

TEST_F(RewardedVideoReportTest, AReportAfterTheScreenWentReachesNothing) {
    const engine::WeakRef<PlayScene> screen(runAwaitingVideo());
    ASSERT_TRUE(screen);
    director().replaceScene(engine::Scene::create());
    step(3);
    ASSERT_FALSE(screen) << "the play screen should be gone";
    EXPECT_EQ(mPlayScene, nullptr);
    // Under AddressSanitizer a report reaching the destroyed screen fails here.
    videoComplete();
    gameOver();
}

}  // namespace

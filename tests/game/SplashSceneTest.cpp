// The home screen: where play leads on the first run and after it, which presses click,
// the music that must not restart, and the host calls it makes.
#include <ctime>

#include "ScreenTest.h"
#include "game/PlayScene.h"
#include "game/SessionData.h"
#include "game/SettingScene.h"
#include "game/SplashScene.h"
#include "game/TutorialScene.h"
#include "game/Ultils.h"

// Opens the home screen, presses its buttons and checks which screen runs, what is stored and what
// was asked of the audio player and the host. A press that changes the screen is checked twice: at
// once for the fade, the click or the stored flag, and after settle() for the screen it led to.
// Music, settings and recorded calls outlive a single home screen, so tests that open several
// clear or set them where a count depends on it.
class SplashSceneTest : public ScreenTest {
protected:
    void showHome() {
        runScene(SplashScene::createScene());
        settle();
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_NE(findNodeShowing("play button.png"), nullptr) << "the home screen was not built";
    }
    // The way back from the other screens: a fade to a new home screen.
    void comeBackHome() {
        Ultils::changeScene(SplashScene::createScene());
        settle();
    }
};

TEST_F(SplashSceneTest, FirstPlayOpensTheTutorialAndEveryLaterPlayTheFight) {
    showHome();
    tapOn("play button.png");
    // The fallback is true, so this passes only if false has already been stored, while the fade
    // is still running.
    EXPECT_FALSE(storedBool("firstTimePlayGame", true))
        << "the flag must be stored before the fade ends";
    settle();
    EXPECT_NE(runningScreen<TutorialScene>(), nullptr);

    comeBackHome();
    tapOn("play button.png");
    settle();
    EXPECT_NE(runningScreen<PlayScene>(), nullptr);
}

// A new process reads the flag back from the settings file.
TEST_F(SplashSceneTest, PlayAfterARestartOpensTheFight) {
    showHome();
    tapOn("play button.png");
    settle();
    // Drops the settings object while the tutorial is showing, so the next home screen works with
    // one rebuilt from the store.
    SessionData::destroyInstance();

    comeBackHome();
    tapOn("play button.png");
    settle();
    EXPECT_NE(runningScreen<PlayScene>(), nullptr);
}

TEST_F(SplashSceneTest, ScreenChangingButtonsClickOnlyWhenSoundIsOn) {
    struct Case {
        const char* button;
        bool soundOn;
        int clicks;
    } cases[] = {
        {"play button.png", true, 1},
        {"play button.png", false, 0},
        {"setting button.png", true, 1},
        {"setting button.png", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.soundOn ? ", sound on" : ", sound off"));
        SessionData::getInstance()->isSoundOn = c.soundOn;
        showHome();
        // Cleared after the home screen is up, because building it may start the music.
        engine().audio().clearRequests();
        tapOn(c.button);
        EXPECT_TRUE(director().isInTransition()) << "the press must start a fade";
        EXPECT_EQ(effectsPlayed(kClick), c.clicks);
        settle();
    }
}

TEST_F(SplashSceneTest, SettingsButtonOpensTheSettings) {
    showHome();
    tapOn("setting button.png");
    settle();
    EXPECT_NE(runningScreen<SettingScene>(), nullptr);
}

TEST_F(SplashSceneTest, LeaderboardAndMoreGamesAskTheHostWithoutAClick) {
    struct Case {
        const char* button;
        const char* hostMethod;
    } cases[] = {{"leader board button.png", "showLeaderboards"},
                 {"more games button.png", "openUrl"}};
    showHome();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Both buttons leave the home screen running, so one screen serves both cases and the
        // records must be emptied between them.
        hostTable().clearCalls();
        engine().audio().clearRequests();
        tapOn(c.button);
        EXPECT_EQ(hostCalls({c.hostMethod}).size(), 1u);
        EXPECT_EQ(effectsPlayed(kClick), 0);
        EXPECT_FALSE(director().isInTransition());
        EXPECT_NE(runningScreen<SplashScene>(), nullptr);
    }
}

TEST_F(SplashSceneTest, StartsTheMusicOnlyWhenSwitchedOnAndNotYetPlaying) {
    struct Case {
        bool musicOn;
        bool alreadyPlaying;
        int starts;
    } cases[] = {{true, false, 1}, {true, true, 0}, {false, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "music on " << c.musicOn << ", playing " << c.alreadyPlaying);
        // The case before may have left music playing, so each one starts from silence and then
        // sets up its own state.
        engine().audio().stopBackgroundMusic();
        if (c.alreadyPlaying) engine().audio().playBackgroundMusic(kMusic, true);
        SessionData::getInstance()->isMusicOn = c.musicOn;
        // Removes the stop and start made by the set-up above; without this the expected zero
        // stops could not hold.
        engine().audio().clearRequests();
        showHome();
        EXPECT_EQ(musicStarts(), c.starts);
        EXPECT_EQ(musicStops(), 0);
        EXPECT_EQ(engine().audio().isBackgroundMusicPlaying(), c.musicOn);
    }
}

TEST_F(SplashSceneTest, MusicGoesOnWithoutARestartWhenComingBackFromTheSettings) {
    showHome();
    // Music is on by default, so the home screen has started it. Without music playing, the zero
    // starts and stops below would prove little.
    ASSERT_TRUE(engine().audio().isBackgroundMusicPlaying());
    tapOn("setting button.png");
    settle();
    // From here on only the way back is counted, including the building of the new home screen.
    engine().audio().clearRequests();
    tapOn("back.png");
    settle();
    ASSERT_NE(runningScreen<SplashScene>(), nullptr);
    EXPECT_EQ(musicStarts(), 0);
    EXPECT_EQ(musicStops(), 0);
}

// The banner is asked for each time a home screen is made, also when it is already shown.
TEST_F(SplashSceneTest, EveryHomeScreenAsksForTheBannerAgain) {
    showHome();
    comeBackHome();
    // Nothing is cleared between the two home screens, so one call from each adds up to 2.
    EXPECT_EQ(hostCalls({"showAdmob"}).size(), 2u);
    EXPECT_EQ(hostCalls({"showBanner"}).size(), 2u);
}

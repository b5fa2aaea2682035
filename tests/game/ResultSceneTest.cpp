// The result screen: the two numbers of the last run and its two buttons.
#include "ScreenTest.h"
#include "game/PlayScene.h"
#include "game/ResultScene.h"
#include "game/SessionData.h"
#include "game/SplashScene.h"

// Builds the result screen from two numbers put into the SessionData singleton, then looks for its
// labels by exact text or taps its buttons. The order in showResult matters: the numbers must be
// stored before the scene is created, because the scene takes them while it is built. The recorded
// audio requests are cleared just before that, so what a test counts afterwards comes from
// building the screen or from its own taps.
class ResultSceneTest : public ScreenTest {
protected:
    void showResult(int slain, int combo) {
        SessionData::getInstance()->enemiesSlain = slain;
        SessionData::getInstance()->highestCombo = combo;
        engine().audio().clearRequests();
        runScene(ResultScene::createScene());
        settle();
    }
};

TEST_F(ResultSceneTest, ShowsTheNumbersTheRunLeft) {
    struct Case {
        int slain, combo;
        const char* slainText;
        const char* comboText;
    } cases[] = {
        {0, 0, "ENEMIES SLAIN: 0", "HIGHEST COMBO: 0"},
        {7, 12, "ENEMIES SLAIN: 7", "HIGHEST COMBO: 12"},
        {2147483647, -1, "ENEMIES SLAIN: 2147483647", "HIGHEST COMBO: -1"},
    };
    // The last row takes the largest 32-bit int and a negative combo, so both must be printed as
    // they are, neither cut nor clamped.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slainText);
        showResult(c.slain, c.combo);
        EXPECT_NE(findNodeShowing("GAME OVER"), nullptr);
        EXPECT_NE(findNodeShowing(c.slainText), nullptr);
        EXPECT_NE(findNodeShowing(c.comboText), nullptr);
    }
}

// The numbers are read once; a later change to SessionData does not reach the labels.
TEST_F(ResultSceneTest, KeepsTheNumbersItWasBuiltWith) {
    showResult(3, 4);
    SessionData::getInstance()->enemiesSlain = 9;
    // Five more frames would give a label that refreshes itself the time to turn from 3 to 9.
    step(5);
    EXPECT_NE(findNodeShowing("ENEMIES SLAIN: 3"), nullptr);
}

TEST_F(ResultSceneTest, ButtonsFadeToTheirScreenAndClickOnlyWithSoundOn) {
    struct Case {
        const char* button;
        bool soundOn;
        bool toHome;
    } cases[] = {
        {"menu button.png", true, true},
        {"menu button.png", false, true},
        {"retry.png", true, false},
        {"retry.png", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.button << (c.soundOn ? ", sound on" : ", sound off"));
        SessionData::getInstance()->isSoundOn = c.soundOn;
        showResult(1, 1);
        tapOn(c.button);
        EXPECT_TRUE(director().isInTransition());
        // Counted before settle(), while the old screen is still fading, so a sound made after the
        // change of screen cannot be mistaken for the click.
        EXPECT_EQ(effectsPlayed(kClick), c.soundOn ? 1 : 0);
        settle();
        if (c.toHome)
            EXPECT_NE(runningScreen<SplashScene>(), nullptr);
        else
            EXPECT_NE(runningScreen<PlayScene>(), nullptr);
    }
}

TEST_F(ResultSceneTest, NeitherStartsNorStopsTheMusic) {
    showResult(1, 1);
    EXPECT_EQ(musicStarts(), 0);
    EXPECT_EQ(musicStops(), 0);
}

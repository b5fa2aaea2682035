// The tutorial's play button: the first press slides to the second page, the next one opens
// the fight, and a press during the slide slides once more.
#include "ScreenTest.h"
#include "game/PlayScene.h"
#include "game/SessionData.h"
#include "game/TutorialScene.h"

// Follows the tutorial by the positions of its two page pictures, which showTutorial() finds once
// and keeps as plain pointers into the running scene. A press either slides both pages one screen
// to the left or opens the fight, depending on where the first page stands. The tests therefore
// control how many frames pass between presses, and read the positions before the scene is
// replaced.
class TutorialSceneTest : public ScreenTest {
protected:
    void showTutorial() {
        loadInterfaceSheets();
        runScene(TutorialScene::createScene());
        settle();
        cardPage = findNodeShowing("cardtut.jpg");
        chargePage = findNodeShowing("chargetut.jpg");
        ASSERT_NE(cardPage, nullptr);
        ASSERT_NE(chargePage, nullptr);
        engine().audio().clearRequests();
    }
    void pressPlay() { tapOn("play button.png"); }

    engine::Node* cardPage = nullptr;
    engine::Node* chargePage = nullptr;
    // Width of the screen and length of one slide. The first page starts with its centre at 568
    // and ends a slide at -568.
    static constexpr float kW = 1136;
};

TEST_F(TutorialSceneTest, OpensOnTheFirstPageWithTheSecondJustOffScreen) {
    showTutorial();
    EXPECT_FLOAT_EQ(cardPage->getPositionX(), kW / 2);
    // The left edge of the second page touches the right edge of the first, so no gap shows
    // between them during the slide.
    EXPECT_FLOAT_EQ(chargePage->getBoundingBox().minX(), cardPage->getBoundingBox().maxX());
    EXPECT_EQ(hostCalls({"hideBanner"}).size(), 1u);
}

TEST_F(TutorialSceneTest, FirstPressSlidesBothPagesOneScreenInAThirdOfASecond) {
    showTutorial();
    const float chargeStart = chargePage->getPositionX();
    pressPlay();
    EXPECT_EQ(effectsPlayed(kClick), 1);
    step(9);
    // After 9 steps the page must be strictly between 568 and -568, which rules out a jump. After
    // 9 more it must have arrived.
    EXPECT_GT(cardPage->getPositionX(), kW / 2 - kW);
    EXPECT_LT(cardPage->getPositionX(), kW / 2);
    step(9);
    EXPECT_FLOAT_EQ(cardPage->getPositionX(), kW / 2 - kW);
    EXPECT_FLOAT_EQ(chargePage->getPositionX(), chargeStart - kW);
    EXPECT_FALSE(director().isInTransition());
    EXPECT_NE(runningScreen<TutorialScene>(), nullptr);
}

TEST_F(TutorialSceneTest, SecondPressAfterTheSlideOpensTheFight) {
    showTutorial();
    pressPlay();
    settle();
    step(20);
    pressPlay();
    EXPECT_TRUE(director().isInTransition());
    EXPECT_EQ(effectsPlayed(kClick), 2);
    settle();
    EXPECT_NE(runningScreen<PlayScene>(), nullptr);
}

// Early in the slide the first page's centre is still right of 0, so a press slides on.
TEST_F(TutorialSceneTest, PressDuringTheSlideSlidesOneMoreScreen) {
    showTutorial();
    const float chargeStart = chargePage->getPositionX();
    pressPlay();
    step(4);
    // Makes sure that the press below really falls in the part of the slide where the centre is
    // still right of 0.
    ASSERT_GT(cardPage->getPositionX(), 0);
    pressPlay();
    step(30);
    // The second slide adds to the first instead of replacing it: 568 - 2 * 1136 = -1704.
    EXPECT_FLOAT_EQ(cardPage->getPositionX(), kW / 2 - 2 * kW);
    EXPECT_FLOAT_EQ(chargePage->getPositionX(), chargeStart - 2 * kW);
    EXPECT_NE(runningScreen<TutorialScene>(), nullptr);

    // The first page's centre is now far left of 0, so this press opens the fight.
    pressPlay();
    settle();
    EXPECT_NE(runningScreen<PlayScene>(), nullptr);
}

TEST_F(TutorialSceneTest, PressesAreSilentWhenSoundIsOff) {
    SessionData::getInstance()->isSoundOn = false;
    showTutorial();
    pressPlay();
    step(20);
    pressPlay();
    // Covers both presses, the one that slides and the one that opens the fight, since the
    // requests were last cleared before the first.
    EXPECT_EQ(effectsPlayed(kClick), 0);
}

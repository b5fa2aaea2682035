// The screen probe tells every game screen from every other and from a layer of no screen,
// and reads each phase of the fight off its three flags, the ones the bot and the monkey
// never act on included.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "ScreenTest.h"
#include "app/ScreenProbe.h"
#include "game/PlayScene.h"
#include "game/ResultScene.h"
#include "game/SettingScene.h"
#include "game/SplashScene.h"
#include "game/TutorialScene.h"

using app::ScreenProbe;

namespace {

class ScreenProbeTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        loadInterfaceSheets();
    }
    ScreenProbe probe() { return ScreenProbe(director()); }
};

TEST_F(ScreenProbeTest, EachScreenIsToldByItsLayer) {
    const struct Case {
        const char* what;
        std::function<engine::RefPtr<engine::Scene>()> make;
        ScreenProbe::Screen screen;
    } cases[] = {
        {"home", SplashScene::createScene, ScreenProbe::Screen::Home},
        {"tutorial", TutorialScene::createScene, ScreenProbe::Screen::Tutorial},
        {"settings", SettingScene::createScene, ScreenProbe::Screen::Settings},
        {"fight", PlayScene::createScene, ScreenProbe::Screen::Fight},
        {"result", ResultScene::createScene, ScreenProbe::Screen::Result},
        {"a layer of no screen",
         [] {
             auto scene = engine::Scene::create();
             scene->addChild(engine::Layer::create());
             return scene;
         },
         ScreenProbe::Screen::None},
        {"an empty scene", engine::Scene::create, ScreenProbe::Screen::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Scene* scene = runScene(c.make());
        EXPECT_EQ(ScreenProbe::screenOf(scene), c.screen);
        EXPECT_EQ(probe().screen(), c.screen);
        EXPECT_EQ(probe().fight() != nullptr, c.screen == ScreenProbe::Screen::Fight);
        if (c.screen != ScreenProbe::Screen::None) {
            EXPECT_STREQ(ScreenProbe::words(c.screen), c.what);
        }
    }
    EXPECT_EQ(ScreenProbe::screenOf(nullptr), ScreenProbe::Screen::None);
}

// The fight's nodes wait for its sheets: until then it shows, but has no phase, no gauge and
// nothing to judge.
TEST_F(ScreenProbeTest, AFightStillLoadingShowsButHasNoPhase) {
    engine::Scene* scene = runScene(PlayScene::createScene());
    ASSERT_EQ(probe().screen(), ScreenProbe::Screen::Fight);
    EXPECT_EQ(ScreenProbe::builtFightOf(scene), nullptr);
    EXPECT_EQ(probe().phase(), std::nullopt);
    EXPECT_FALSE(probe().isFightOpen());
    EXPECT_FALSE(probe().isComboFull());
    stepUntilIdle();
    EXPECT_EQ(ScreenProbe::builtFightOf(scene), probe().fight());
    EXPECT_EQ(probe().phase(), ScreenProbe::Phase::RunningIn) << "a run starts with its run-in";
}

TEST_F(ScreenProbeTest, EachPhaseOfTheFightIsReadOffItsFlags) {
    runScene(PlayScene::createScene());
    stepUntilIdle();
    PlayScene* fight = probe().builtFight();
    ASSERT_NE(fight, nullptr);
    using Phase = ScreenProbe::Phase;
    const struct Case {
        bool runningIn, started, inputEnabled;
        Phase phase;
        bool open;
    } cases[] = {
        {true, false, false, Phase::RunningIn, false},  // the enemy runs in
        {false, false, true, Phase::Prompt, true},      // "TAP TO FIGHT!"
        {false, true, true, Phase::Fighting, true},     // the bar runs
        {false, true, false, Phase::Held, false},       // a strike, a pause, the hero down
        {false, false, false, Phase::Ended, false},     // won, or game over
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "(" << c.runningIn << c.started << c.inputEnabled << ")");
        fight->isRunningIn = c.runningIn;
        fight->isFightStarted = c.started;
        fight->isInputEnabled = c.inputEnabled;
        EXPECT_EQ(probe().phase(), c.phase);
        EXPECT_EQ(probe().isFightOpen(), c.open);
    }
}

}  // namespace

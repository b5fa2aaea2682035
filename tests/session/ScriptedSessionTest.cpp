// A player's first session on the real program, headless: full_session.script walks every
// screen and dumps the scene at each stop, restart.script starts the program again on the
// same data folder. These tests read the dumps, one stretch of the session each.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DumpedScene.h"
#include "ProgramRun.h"
#include "ScratchDir.h"

namespace {

using Json = DumpedScene::Json;

// The program runs twice for the whole suite, not once per test: SetUpTestSuite plays both scripts
// and keeps the results in the statics, and each test then only reads dumps through step(). No
// test changes what another reads, so they can run in any order or alone.
class ScriptedSessionTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        scratch_ = std::make_unique<ScratchDir>("session");
        const std::string data = (*scratch_ / "data").string();
        // The order matters: restart.script checks what the first run left in `data`, namely the
        // tutorial already seen and the music switched off. Swapped, it would start on an empty
        // folder.
        first_ = runScript("full_session.script", data);
        restart_ = runScript("restart.script", data);
    }
    static void TearDownTestSuite() { scratch_.reset(); }

    // A fatal failure here keeps the test body from running, so a crashed or stuck program is
    // reported with its own output rather than as a missing dump.
    void SetUp() override {
        ASSERT_EQ(first_.exitCode, 0) << "full_session.script: " << first_.describe();
        ASSERT_EQ(restart_.exitCode, 0) << "restart.script: " << restart_.describe();
    }

    // `name` goes without ".json". The scripts' relative dump names land in the scratch folder
    // because it is the run's working folder.
    static DumpedScene step(const std::string& name) {
        return DumpedScene::load(*scratch_ / (name + ".json"));
    }

    static bool flag(const DumpedScene& d, const char* name) { return d.prop(name).get<bool>(); }
    static float boxX(const Json& node) { return node.at("box")[0].get<float>(); }

    // The four switch pictures in the order the screen adds them: sound ON, sound OFF,
    // music ON, music OFF.
    static std::vector<std::string> switches(const DumpedScene& d) {
        // Other sprites are dropped and the order of framesOf is kept, so the position in the list
        // tells which switch a picture belongs to.
        std::vector<std::string> out;
        for (const std::string& f : d.framesOf("Sprite")) {
            if (f == "on.png" || f == "off.png" || f == "on copy.png" || f == "off copy.png")
                out.push_back(f);
        }
        return out;
    }

private:
    // Needs scratch_ to be set already. The fixed seed makes both runs repeatable, which the exact
    // comparisons in the tests rely on.
    static ProgramResult runScript(const std::string& script, const std::string& data) {
        return ProgramRun::run(
            VARNOK_PROGRAM,
            {"--headless", "--script", std::string(VARNOK_SESSION_DIR) + "/" + script, "--data-dir",
             data, "--seed", "11"},
            scratch_->path());
    }

    // Null until SetUpTestSuite has made the folder, and again after TearDownTestSuite.
    static inline std::unique_ptr<ScratchDir> scratch_;
    static inline ProgramResult first_;
    static inline ProgramResult restart_;
};

TEST_F(ScriptedSessionTest, FirstPlayGoesThroughTheTutorialsTwoPages) {
    const DumpedScene home = step("01-home");
    EXPECT_EQ(home.screen(), "SplashScene");
    EXPECT_EQ(home.framesOf("ImageButton"),
              (std::vector<std::string>{"play button.png", "setting button.png",
                                        "leader board button.png", "more games button.png"}));

    const DumpedScene page1 = step("02-tutorial-page1");
    ASSERT_EQ(page1.screen(), "TutorialScene");
    // at(0) throws when the picture is not shown, which fails the test instead of reading past an
    // empty list. Page one fills the screen from x = 0 and page two waits one screen width, 1136,
    // to its right.
    EXPECT_FLOAT_EQ(boxX(*page1.shownWithFrame("cardtut.jpg").at(0)), 0);
    EXPECT_FLOAT_EQ(boxX(*page1.shownWithFrame("chargetut.jpg").at(0)), 1136);

    const DumpedScene page2 = step("03-tutorial-page2");
    ASSERT_EQ(page2.screen(), "TutorialScene")
        << "the first press turns the page, it does not start play";
    // Both pages have moved left by one width: 0 - 1136 = -1136 and 1136 - 1136 = 0. Half a unit
    // of slack is allowed after the move.
    EXPECT_NEAR(boxX(*page2.shownWithFrame("cardtut.jpg").at(0)), -1136, 0.5);
    EXPECT_NEAR(boxX(*page2.shownWithFrame("chargetut.jpg").at(0)), 0, 0.5);

    EXPECT_EQ(step("04-run-in").screen(), "PlayScene") << "the second press starts play";
}

TEST_F(ScriptedSessionTest, PlayScreenFlagsFollowThePhasesOfTheFight) {
    struct Phase {
        const char* dump;
        bool runningIn, fightStarted, inputEnabled;
    };
    // Input is already on at "05-tap-to-fight", before the fight has started, because that tap is
    // what starts it. Pausing and the hero's fall turn input off but leave the fight started; only
    // giving up ends it. The background dump is left to its own test.
    const Phase phases[] = {
        {"04-run-in", true, false, false},    {"05-tap-to-fight", false, false, true},
        {"06-fighting", false, true, true},   {"07-paused", false, true, false},
        {"08-resumed", false, true, true},    {"10-hero-down", false, true, false},
        {"11-given-up", false, false, false},
    };
    // A wrong screen ends the test at once, since the flags below belong to PlayScene; a wrong
    // flag lets the remaining phases be checked too. The trace names the dump at fault.
    for (const Phase& p : phases) {
        SCOPED_TRACE(p.dump);
        const DumpedScene d = step(p.dump);
        ASSERT_EQ(d.screen(), "PlayScene");
        EXPECT_EQ(d.prop("level").get<int>(), 1);
        EXPECT_EQ(flag(d, "isRunningIn"), p.runningIn);
        EXPECT_EQ(flag(d, "isFightStarted"), p.fightStarted);
        EXPECT_EQ(flag(d, "isInputEnabled"), p.inputEnabled);
    }
}

TEST_F(ScriptedSessionTest, TapToFightPromptWaitsForTheFirstTap) {
    const DumpedScene waiting = step("05-tap-to-fight");
    EXPECT_EQ(waiting.shownWithText("TAP TO FIGHT!").size(), 1u);
    EXPECT_EQ(waiting.shownWithFrame("hoverBG.png").size(), 1u);
    EXPECT_FALSE(waiting.only("MainBar").at("props").at("isPlaying").get<bool>());

    const DumpedScene fighting = step("06-fighting");
    EXPECT_TRUE(fighting.shownWithText("TAP TO FIGHT!").empty());
    EXPECT_TRUE(fighting.shownWithFrame("hoverBG.png").empty());
    EXPECT_TRUE(fighting.only("MainBar").at("props").at("isPlaying").get<bool>());
    // Health is compared with the dump before the tap, not with fixed numbers, so rebalancing the
    // fighters does not break the check.
    for (const char* fighter : {"Player", "Enemy"}) {
        EXPECT_EQ(fighting.only(fighter).at("props").at("health"),
                  waiting.only(fighter).at("props").at("health"))
            << fighter
            << ": the tap that opens the fight is judged neither as an attack nor as a miss";
    }
}

TEST_F(ScriptedSessionTest, PauseShowsTheMenuAndFreezesTheFightUntilResume) {
    const DumpedScene paused = step("07-paused");
    EXPECT_EQ(
        paused.framesOf("ImageButton"),
        (std::vector<std::string>{"pause button.png", "resume button.png", "quit button.png"}));
    ASSERT_EQ(paused.shownWithFrame("hoverBG.png").size(), 1u);
    EXPECT_EQ(paused.shownWithFrame("hoverBG.png")[0]->at("z"), 200);
    EXPECT_TRUE(paused.layer().at("paused").get<bool>());
    // The fighters and the combo bar carry a paused flag of their own, so the layer's flag alone
    // would not show that they stopped.
    for (const char* frozen : {"Player", "Enemy", "ComboBar"}) {
        EXPECT_TRUE(paused.only(frozen).at("paused").get<bool>()) << frozen;
    }

    const DumpedScene resumed = step("08-resumed");
    EXPECT_EQ(resumed.framesOf("ImageButton"), std::vector<std::string>{"pause button.png"});
    EXPECT_TRUE(resumed.shownWithFrame("hoverBG.png").empty());
    EXPECT_FALSE(resumed.layer().at("paused").get<bool>());
    // One dump cannot show motion, so the picker's place is compared between two.
    EXPECT_NE(resumed.only("MainBar").at("props").at("pickerX"),
              paused.only("MainBar").at("props").at("pickerX"))
        << "the picker moves again after resume";
}

TEST_F(ScriptedSessionTest, BackgroundStopsFramesAndKeepsTheScreenAsItWas) {
    const DumpedScene before = step("08-resumed");
    const DumpedScene during = step("09-background");
    // An equal frame number shows that no frame was delivered; the equal layer below compares the
    // whole tree, so a moved picker, a changed flag or an added menu would all fail.
    EXPECT_EQ(during.frame(), before.frame()) << "120 frames in the background delivered none";
    EXPECT_EQ(during.layer(), before.layer())
        << "the fight is kept as it stood, its own pause menu not opened";
}

TEST_F(ScriptedSessionTest, DeathOffersTheReviveDialogAndGivingUpShowsTheResult) {
    const DumpedScene down = step("10-hero-down");
    EXPECT_EQ(down.only("Player").at("props").at("health"), 0);
    const Json& dialog = down.only("ReviveDialog");
    EXPECT_EQ(dialog.at("z"), 100);
    std::vector<int> tags;
    for (const Json* b : down.shownWithClass("ImageButton"))
        tags.push_back(b->at("tag").get<int>());
    // The list is compared in order, so a button added, lost or moved fails as well as a changed
    // tag.
    EXPECT_EQ(tags, (std::vector<int>{-1, 16, 15})) << "the pause button, give up, revive";

    const DumpedScene over = step("11-given-up");
    // The level counts the enemy still being fought, so the slain are one fewer: level 1, where
    // this session ends, must read "ENEMIES SLAIN: 0". Both numbers come from the last fight dump,
    // and the result screen has to agree with them.
    const int slain = over.prop("level").get<int>() - 1;
    const int combo = over.prop("highestCombo").get<int>();

    const DumpedScene result = step("12-result");
    ASSERT_EQ(result.screen(), "ResultScene");
    EXPECT_EQ(result.shownWithText("GAME OVER").size(), 1u);
    EXPECT_EQ(result.shownWithText("ENEMIES SLAIN: " + std::to_string(slain)).size(), 1u)
        << "slain " << slain;
    EXPECT_EQ(result.shownWithText("HIGHEST COMBO: " + std::to_string(combo)).size(), 1u)
        << "combo " << combo;
    EXPECT_EQ(result.framesOf("ImageButton"),
              (std::vector<std::string>{"menu button.png", "retry.png"}));
}

TEST_F(ScriptedSessionTest, RetryStartsAFreshRunAndQuitGoesHome) {
    const DumpedScene retry = step("13-retry");
    ASSERT_EQ(retry.screen(), "PlayScene");
    // The lost run also ended at level 1, so this alone proves nothing new; the run-in and the
    // full health, after 0 at "10-hero-down", show that the fight was rebuilt.
    EXPECT_EQ(retry.prop("level").get<int>(), 1);
    EXPECT_TRUE(flag(retry, "isRunningIn"));
    const Json& hero = retry.only("Player").at("props");
    EXPECT_EQ(hero.at("health"), hero.at("maxHealth")) << "a new run brings a new hero";
    EXPECT_TRUE(retry.shownWithClass("ReviveDialog").empty());

    EXPECT_EQ(step("14-home-after-quit").screen(), "SplashScene");
}

TEST_F(ScriptedSessionTest, SettingsShowTheSwitchesAndKeepThemAcrossARestart) {
    const DumpedScene settings = step("15-settings");
    ASSERT_EQ(settings.screen(), "SettingScene");
    EXPECT_EQ(switches(settings),
              (std::vector<std::string>{"on.png", "off.png", "on.png", "off.png"}));

    // Only the second pair changes to the "copy" pictures, so turning the music off must leave the
    // sound switch as it was.
    EXPECT_EQ(switches(step("16-music-off")),
              (std::vector<std::string>{"on.png", "off.png", "on copy.png", "off copy.png"}));
    EXPECT_EQ(step("17-home-after-settings").screen(), "SplashScene");

    // This dump comes from the second process, so the music choice can only have reached it
    // through the data folder.
    const DumpedScene restarted = step("21-settings-after-restart");
    ASSERT_EQ(restarted.screen(), "SettingScene");
    EXPECT_EQ(switches(restarted),
              (std::vector<std::string>{"on.png", "off.png", "on copy.png", "off copy.png"}));
}

// The first dump is from the process that showed the tutorial, the second from a new one: the
// tutorial must be remembered both within a run and on disk.
TEST_F(ScriptedSessionTest, LaterPlaysSkipTheTutorialAlsoAfterARestart) {
    EXPECT_EQ(step("18-second-play").screen(), "PlayScene");
    EXPECT_EQ(step("22-play-after-restart").screen(), "PlayScene");
}

}  // namespace

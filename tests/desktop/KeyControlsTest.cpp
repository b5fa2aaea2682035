// The desktop's keys, screen by screen: each key must do what a tap on its button does, on
// the game launched as every host launches it, with the keys installed as the desktop does.
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "ScreenTest.h"
#include "controls/KeyControls.h"
#include "engine/input/EventDispatcher.h"
#include "game/ComboBar.h"
#include "game/PlayScene.h"
#include "game/Player.h"
#include "game/ResultScene.h"
#include "game/ReviveDialog.h"
#include "game/RewardDialog.h"
#include "game/SessionData.h"
#include "game/SettingScene.h"
#include "game/SplashScene.h"
#include "game/TutorialScene.h"
#include "game/Ultils.h"

using controls::KeyControls;
using engine::Key;

namespace {

// Looks only at the fight's direct children and returns the first one of the type, or null when no
// such dialog is up. The fight keeps ownership, so the pointer is good only while the dialog
// remains its child.
template <class T>
T* dialogOf(PlayScene& fight) {
    for (const auto& child : fight.getChildren())
        if (auto* d = dynamic_cast<T*>(child.get())) return d;
    return nullptr;
}

}  // namespace

// Every test starts on the home screen with the keys installed. Keys are injected as input events
// and go through the installed handler; `press` runs one step after the key, and `pressAndSettle`
// also waits for a change of screen to finish.
class KeyControlsTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        launchAt(0);
        // Installed without a quit function, so Escape on the home screen does nothing unless a
        // test installs one.
        KeyControls::install(engine());
        // A fatal failure in SetUp keeps the test body from running, so no test presses keys on an
        // unexpected screen.
        ASSERT_NE(runningScreen<SplashScene>(), nullptr);
    }
    void press(Key key) {
        engine().events().injectKey(key);
        step();
    }
    void pressAndSettle(Key key) {
        press(key);
        settle();
    }
    // The tutorial's first page slides away in 0.3 s.
    void turnPage() {
        press(Key::Space);
        // Enough steps for the slide to end. The next Space is then meant for the second page.
        step(30);
    }
    // Home -> (first run) tutorial -> both pages -> a fight with "TAP TO FIGHT!" up.
    PlayScene* fightWaitingForTap() {
        // This path counts on the first-run flag being set. Without it Enter opens the fight
        // directly and the Space meant for the tutorial would land in the fight.
        pressAndSettle(Key::Enter);
        turnPage();
        pressAndSettle(Key::Space);
        PlayScene* fight = runningScreen<PlayScene>();
        if (!fight) return nullptr;
        // Waits until input is on and the run-in is over. The limit of 400 steps keeps a fight
        // that never gets ready from hanging the test; the fight is then returned as it is and the
        // caller's checks fail.
        for (int i = 0; i < 400 && !(fight->isInputEnabled && !fight->isRunningIn); ++i) step();
        return fight;
    }
    PlayScene* fighting() {
        PlayScene* fight = fightWaitingForTap();
        // This Space is the tap that opens the fight, so what follows happens in a running fight.
        if (fight) press(Key::Space);
        return fight;
    }
};

TEST_F(KeyControlsTest, HomeKeysPressTheHomeButtons) {
    pressAndSettle(Key::S);
    EXPECT_NE(runningScreen<SettingScene>(), nullptr) << "S: settings";
    pressAndSettle(Key::Back);
    EXPECT_NE(runningScreen<SplashScene>(), nullptr) << "Escape: back from the settings";
    // L and M leave the home screen in place, so the keys after them are still read as home keys.
    // M stands for other things elsewhere: the music switch in the settings and the way home on
    // the result screen.
    press(Key::L);
    EXPECT_EQ(hostCalls({"showLeaderboards"}).size(), 1u) << "L: leaderboard";
    press(Key::M);
    EXPECT_EQ(hostCalls({"openUrl"}).size(), 1u) << "M: more games";
    press(Key::Q);
    EXPECT_NE(runningScreen<SplashScene>(), nullptr)
        << "a key that stands for nothing does nothing";
    pressAndSettle(Key::Enter);
    EXPECT_NE(runningScreen<TutorialScene>(), nullptr) << "Enter: play (the first run's tutorial)";
}

// --help's key rows: every screen's keys start in one column, a name too wide for it on a
// line of its own.
TEST(KeyControlsHelpTest, EveryRowsKeysStartInOneColumn) {
    std::istringstream help(KeyControls::help());
    constexpr size_t kColumn = 16;
    int rows = 0;
    for (std::string line; std::getline(help, line); ++rows) {
        // Makes the index line[kColumn] below valid. A wide name must also reach past the column,
        // otherwise its keys would have fitted beside it.
        ASSERT_GT(line.size(), kColumn) << "\"" << line << "\"";
        // Sixteen leading spaces mark a row that continues the one above; its keys must start
        // exactly in the column, neither earlier nor later.
        if (line.compare(0, kColumn, std::string(kColumn, ' ')) == 0) {
            EXPECT_NE(line[kColumn], ' ') << "\"" << line << "\"";
            continue;
        }
        // The search starts at 2 to skip the row's own indent. With no further double space there
        // is no gap between a name and keys, so the line must be a name alone.
        if (line.find("  ", 2) == std::string::npos) {
            EXPECT_EQ(line.find(':'), std::string::npos)
                << "keys after a wide name: \"" << line << "\"";
            continue;  // a wide name; its keys follow
        }
        // An ordinary row: the gap begins at the first double space after the indent, and the
        // first character after the gap must stand at index 16. A four-letter name at index 2 thus
        // needs ten spaces after it.
        EXPECT_EQ(line.find_first_not_of(' ', line.find("  ", 2)), kColumn) << "\"" << line << "\"";
    }
    // Keeps an empty or shortened help text from passing, since the loop checks only the lines it
    // finds.
    EXPECT_GE(rows, static_cast<int>(KeyControls::screens().size()) + 1);
}

// The home screen has no quit button: Escape there ends the program (through the host's
// quit), and nowhere else does the quit key stand for anything.
TEST_F(KeyControlsTest, EscapeOnHomeQuitsAndOnlyThere) {
    int quits = 0;
    KeyControls::install(engine(), [&quits] { ++quits; });
    press(Key::Back);
    EXPECT_EQ(quits, 1);
    EXPECT_NE(runningScreen<SplashScene>(), nullptr) << "the screen itself is left as it is";
    pressAndSettle(Key::S);
    pressAndSettle(Key::Back);
    EXPECT_EQ(quits, 1) << "Escape on the settings goes back, it does not quit";
    // Installing again replaces the earlier handler, and with it the function that refers to the
    // local `quits`.
    KeyControls::install(engine());
    EXPECT_FALSE(KeyControls::press(engine(), Key::Back))
        << "without a quit, Escape on home is nothing";
}

// Losing the window's focus in a fight: the pause button's tap, once; never a resume.
TEST_F(KeyControlsTest, PauseFightOpensThePauseMenuAndNeverResumes) {
    EXPECT_FALSE(KeyControls::pauseFight(engine())) << "on the home screen";
    PlayScene* fight = fighting();
    ASSERT_NE(fight, nullptr);
    EXPECT_TRUE(KeyControls::pauseFight(engine()));
    step();
    ASSERT_NE(fight->pauseMenu, nullptr);
    EXPECT_TRUE(fight->pauseMenu->isRunning());
    // A second loss of focus while paused. If the call acted as a toggle, the menu would be gone
    // after the next step.
    EXPECT_FALSE(KeyControls::pauseFight(engine())) << "the pause menu is up already";
    step();
    EXPECT_TRUE(fight->pauseMenu && fight->pauseMenu->isRunning()) << "still paused";
}

TEST_F(KeyControlsTest, SettingsKeysTurnTheSwitchesAsATapOnThemDoes) {
    pressAndSettle(Key::S);
    SessionData* session = SessionData::getInstance();
    // The starting values are read instead of assumed, so the test holds whatever the defaults
    // are. Checking both switches after the first press shows that M leaves the sound alone.
    const bool music = session->isMusicOn;
    const bool sound = session->isSoundOn;
    press(Key::M);
    EXPECT_EQ(session->isMusicOn, !music);
    EXPECT_EQ(session->isSoundOn, sound);
    press(Key::M);
    EXPECT_EQ(session->isMusicOn, music) << "the second press turns it back";
    press(Key::S);
    EXPECT_EQ(session->isSoundOn, !sound);
    // The fallback passed here is the old value, so a switch that was never stored fails the check
    // just as one stored wrongly does.
    EXPECT_EQ(storedBool("isSoundOn", sound), !sound) << "stored as a tap stores it";
    pressAndSettle(Key::Backspace);
    EXPECT_NE(runningScreen<SplashScene>(), nullptr);
}

// The tutorial has no way back, so Escape there does nothing: leaving for home would lose
// the tutorial for good, since the home screen clears the first-run flag before opening it.
TEST_F(KeyControlsTest, TutorialTakesOnlyItsPlayKeysAndIsSeenOnce) {
    pressAndSettle(Key::Enter);
    ASSERT_NE(runningScreen<TutorialScene>(), nullptr);
    // The picture's position tells the two pages apart, since both belong to the same scene:
    // turning the page moves it 1136 to the left.
    const engine::Vec2 before = centreOf("cardtut.jpg");
    pressAndSettle(Key::Back);
    ASSERT_NE(runningScreen<TutorialScene>(), nullptr) << "Escape on the first page";
    EXPECT_FLOAT_EQ(centreOf("cardtut.jpg").x, before.x) << "the page stays";
    turnPage();
    EXPECT_FLOAT_EQ(centreOf("cardtut.jpg").x, before.x - 1136) << "Space: the page slides";
    pressAndSettle(Key::Back);
    ASSERT_NE(runningScreen<TutorialScene>(), nullptr) << "Escape on the second page";
    pressAndSettle(Key::Space);
    ASSERT_NE(runningScreen<PlayScene>(), nullptr) << "its play button leaves it for the fight";

    // Returns to the home screen directly, because the tutorial has already been used up and only
    // the next press of play is of interest.
    Ultils::changeScene(SplashScene::createScene());
    settle();
    pressAndSettle(Key::Enter);
    EXPECT_NE(runningScreen<PlayScene>(), nullptr)
        << "the tutorial was seen once: play opens the fight";
}

TEST_F(KeyControlsTest, FightKeysOpenJudgePauseResumeAndQuit) {
    PlayScene* fight = fightWaitingForTap();
    ASSERT_NE(fight, nullptr);
    press(Key::Back);
    EXPECT_FALSE(fight->pauseMenu && fight->pauseMenu->isRunning())
        << "pause is ignored before the fight opens";
    press(Key::Space);
    EXPECT_TRUE(fight->isFightStarted) << "Space: the tap that opens the fight";

    // Health is compared before and after, since a miss costs the hero some; the 30 steps give the
    // blow time to land.
    const int heroBefore = fight->player->health;
    press(Key::Space);  // nothing under the picker yet at the very start: a miss
    step(30);
    EXPECT_LT(fight->player->health, heroBefore) << "Space: the tap is judged";

    press(Key::Back);
    ASSERT_TRUE(fight->pauseMenu && fight->pauseMenu->isRunning()) << "Escape: pause";
    press(Key::Space);
    EXPECT_TRUE(fight->pauseMenu && fight->pauseMenu->isRunning())
        << "Space presses no button of the pause menu";
    press(Key::Back);
    EXPECT_TRUE(fight->isInputEnabled) << "Escape in the pause menu: resume";
    EXPECT_FALSE(fight->pauseMenu && fight->pauseMenu->isRunning());

    press(Key::P);
    press(Key::Q);
    settle();
    EXPECT_NE(runningScreen<SplashScene>(), nullptr) << "Q in the pause menu: quit";
}

TEST_F(KeyControlsTest, ComboKeyReleasesAFullGaugeOnly) {
    PlayScene* fight = fighting();
    ASSERT_NE(fight, nullptr);
    // Sets the gauge to full directly instead of playing for it; the strike must empty it again.
    fight->comboBar->comboCount = 5;
    press(Key::C);
    EXPECT_EQ(fight->comboBar->comboCount, 0) << "C on a full gauge: the combo strike";
    EXPECT_FALSE(fight->isInputEnabled) << "the strike holds the input";
}

TEST_F(KeyControlsTest, RewardDigitsChooseFromTheTop) {
    PlayScene* fight = fighting();
    ASSERT_NE(fight, nullptr);
    // Wins the challenge by a direct call, and the 70 steps then let the reward board come up.
    fight->wonChallenge();
    step(70);
    RewardDialog* board = dialogOf<RewardDialog>(*fight);
    ASSERT_TRUE(board && board->isRunning());
    press(Key::Space);
    EXPECT_FALSE(isRewardDialogClicked) << "Space presses no reward";
    const int levelBefore = fight->level;
    press(Key::Digit1);
    EXPECT_TRUE(isRewardDialogClicked) << "1: the top reward";
    EXPECT_TRUE(fight->isRunningIn) << "the next challenge's run-in began";
    EXPECT_EQ(fight->level, levelBefore + 1);
}

TEST_F(KeyControlsTest, ReviveBoardKeysReviveOrGiveUp) {
    struct Case {
        Key key;
        bool asksForVideo;
        bool endsRun;
    } cases[] = {{Key::R, true, false},
                 {Key::Digit1, true, false},
                 {Key::G, false, true},
                 {Key::Digit2, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        // A pass that ended in a revive or on the result screen has left the home screen, where
        // `fighting` must begin.
        if (!runningScreen<SplashScene>()) {
            Ultils::changeScene(SplashScene::createScene());
            settle();
        }
        // The walk to the fight goes through the tutorial, and the previous pass has used up the
        // first run.
        SessionData::getInstance()->firstTimePlayGame = true;
        // The calls are counted per pass; without this a video asked for earlier would count
        // against the keys that give up.
        hostTable().clearCalls();
        PlayScene* fight = fighting();
        ASSERT_NE(fight, nullptr);
        // With 1 health left the hit is the last one, which brings up the revive board.
        fight->player->health = 1;
        fight->handlePlayerHit(3);
        step(70);
        ASSERT_NE(dialogOf<ReviveDialog>(*fight), nullptr);
        press(c.key);
        EXPECT_EQ(hostCalls({"showVideoChartboost"}).size(), c.asksForVideo ? 1u : 0u);
        // Time for giving up to reach the result screen. The same wait shows that asking for a
        // video does not end the run.
        step(60);
        settle();
        EXPECT_EQ(runningScreen<ResultScene>() != nullptr, c.endsRun);
    }
}

TEST_F(KeyControlsTest, ResultKeysRetryOrGoHome) {
    struct Case {
        Key key;
        bool retries;
    } cases[] = {{Key::Enter, true}, {Key::R, true}, {Key::Back, false}, {Key::M, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        Ultils::changeScene(ResultScene::createScene());
        settle();
        pressAndSettle(c.key);
        // Both screens are checked, so a key that leaves the game on the result screen fails as
        // well.
        EXPECT_EQ(runningScreen<PlayScene>() != nullptr, c.retries);
        EXPECT_EQ(runningScreen<SplashScene>() != nullptr, !c.retries);
    }
}

// Installing again (a second launch in one process) must not make each key count twice.
TEST_F(KeyControlsTest, InstallingTwiceKeepsOneHandler) {
    ASSERT_TRUE(engine().launch());
    settle();
    KeyControls::install(engine());
    pressAndSettle(Key::Enter);
    turnPage();
    // The page's centre starts at 568 and must end at -568. With two handlers Space would count as
    // two taps.
    EXPECT_FLOAT_EQ(centreOf("cardtut.jpg").x, 568 - 1136) << "one slide per press";
}

// The README's key table is the controls' own table, row for row.
TEST(KeyControlsReadmeTest, TheReadmeTableIsTheTableTheKeysFollow) {
    std::vector<std::string> expected;
    for (KeyControls::Screen screen : KeyControls::screens())
        expected.push_back(std::string("| ") + KeyControls::screenWords(screen) + " | " +
                           KeyControls::keysOf(screen) + " |");
    // The row for the panels comes last, after those of the screens; the comparison below depends
    // on the order.
    expected.push_back(std::string("| ") + KeyControls::kPanelScreens + " | " +
                       KeyControls::kPanelKeys + " |");

    std::ifstream readme(VARNOK_README);
    ASSERT_TRUE(readme) << "cannot read " << VARNOK_README;
    std::vector<std::string> table;
    bool inTable = false;
    for (std::string line; std::getline(readme, line);) {
        // The heading must match to the letter. If it is missing, the table stays empty and the
        // comparison fails, since at least the panels' row is expected.
        if (line == "| screen | keys |") {
            inTable = true;
            std::getline(readme, line);  // the rule under the heading
            continue;
        }
        // The first line after the heading that does not begin with "|" ends the table, so later
        // tables in the README are not read.
        if (inTable && line.rfind("|", 0) != 0) break;
        if (inTable) table.push_back(line);
    }
    EXPECT_EQ(table, expected) << "the key table in " << VARNOK_README;
}

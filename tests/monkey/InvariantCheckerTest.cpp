// The monkey's rules must be able to fail: each broken state forged here is caught and
// named, and a state that keeps every rule passes.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "EngineFixture.h"
#include "engine/actions/MoveBy.h"
#include "engine/scene/ColorRect.h"
#include "game/ComboBar.h"
#include "game/Enemy.h"
#include "game/MainBar.h"
#include "game/PlayScene.h"
#include "game/Player.h"
#include "game/ReviveDialog.h"
#include "game/RewardDialog.h"
#include "game/SessionData.h"
#include "game/SplashScene.h"
#include "monkey/InvariantChecker.h"

namespace {

// Forges broken game states on a live engine and checks that the invariant checker reports each
// one under the expected rule name. The first test brings a play screen into its fight, takes a
// clean reading, breaks one thing and reads again. The other two work on the splash screen and
// concern node lifetime: a reference held too long must be reported, and the report must end once
// it is dropped. Each checker makes a clean afterEvent call before anything is broken, so a later
// violation can be put down to the forged change.
class InvariantCheckerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        loadSheets({"res/ui_effects", "res/ui_game_over", "res/ui_game_setting", "res/ui_home",
                    "res/ui_play", "res/ui_additional_sprites", "res/ui_game_over_dialog"});
    }

    // A play screen in its fight, with five cards on the bar.
    PlayScene* fightingScreen() {
        // Returns null when the checker does not recognise a built play screen in the scene, so
        // callers must test the result before using it.
        engine::Scene* scene = runScene(PlayScene::createScene());
        stepUntilIdle();
        auto* screen = monkey::InvariantChecker::builtPlayScreen(scene);
        if (!screen) return nullptr;
        updateOnly(280);  // the run-in and "TAP TO FIGHT!"
        tap(600, 420);
        updateOnly(2);
        return screen;
    }

    // Maps a pass to "none", so passing and failing cases can be compared as plain strings in one
    // table.
    static std::string nameOf(const std::optional<monkey::Violation>& v) {
        return v ? v->invariant : "none";
    }

    template <class Board>
    static Board* addBoard(PlayScene& screen) {
        // The local reference ends on return, so the raw pointer is good only while the screen
        // keeps the board as its child.
        auto board = engine::makeRef<Board>();
        screen.addChild(board, 100);
        return board.get();
    }
    // As a won fight leaves it: no taps taken, the bar stopped.
    static void stopTheFight(PlayScene& screen) {
        // The bar must stop along with the input: a bar still running with input off breaks the
        // phase rule, as one of the cases below shows.
        screen.mainBar->stopChallenge();
        screen.isFightStarted = false;
        screen.isInputEnabled = false;
    }
};

TEST_F(InvariantCheckerTest, EachForgedBreakOfTheFightIsCaughtByItsRule) {
    struct Case {
        const char* what;
        std::function<void(PlayScene&)> breakIt;
        // A rule covers more than its name says: health over the maximum and a combo over the
        // highest are also reported under the "never negative" names.
        const char* rule;
    } cases[] = {
        {"nothing broken", [](PlayScene&) {}, "none"},
        {"hero below 0", [](PlayScene& s) { s.player->health = -1; }, "health never negative"},
        {"enemy over its maximum", [](PlayScene& s) { s.enemy->health = s.enemy->maxHealth + 1; },
         "health never negative"},
        {"combo count below 0", [](PlayScene& s) { s.comboBar->comboCount = -1; },
         "combo count never negative"},
        {"combo count over the highest",
         [](PlayScene& s) { s.comboBar->comboCount = s.highestCombo + 1; },
         "combo count never negative"},
        {"a sixth player card",
         [](PlayScene& s) { s.mainBar->playerCards.push_back(s.mainBar->playerCards.front()); },
         "at most five player cards"},
        {"picker left of its margin", [](PlayScene& s) { s.mainBar->picker->setPositionX(34.9f); },
         "picker within its margins"},
        {"picker right of its margin",
         [](PlayScene& s) {
             // Mirrors the left case: on a bar 600 wide the picker would stand at 565.1.
             s.mainBar->picker->setPositionX(s.mainBar->getContentSize().width - 34.9f);
         },
         "picker within its margins"},
        {"picker direction unknown", [](PlayScene& s) { s.mainBar->picker->setTag(3); },
         "picker within its margins"},
        {"picker too fast", [](PlayScene& s) { s.mainBar->pickerSpeed = 16.2f; },
         "picker within its margins"},
        {"running in while fighting", [](PlayScene& s) { s.isRunningIn = true; },
         "flags in a phase of the play loop"},
        {"bar running while paused", [](PlayScene& s) { s.isInputEnabled = false; },
         "flags in a phase of the play loop"},
        {"a reward board over the fight", [](PlayScene& s) { addBoard<RewardDialog>(s); },
         "at most one reward or revive board"},
        {"a revive board over the fight", [](PlayScene& s) { addBoard<ReviveDialog>(s); },
         "at most one reward or revive board"},
        {"a reward board sliding away as the fight goes on",
         [](PlayScene& s) {
             // Same board as in the caught case above, but with a move under way, which is what
             // makes it acceptable during a fight.
             addBoard<RewardDialog>(s)->runAction(engine::MoveBy::create(0.5, {0, -640}));
         },
         "none"},
        {"two reward boards after the win",
         [](PlayScene& s) {
             // With the fight stopped a single board is allowed, as the last case shows, so here
             // only the second one breaks the rule.
             stopTheFight(s);
             addBoard<RewardDialog>(s);
             addBoard<RewardDialog>(s);
         },
         "at most one reward or revive board"},
        {"a reward and a revive board",
         [](PlayScene& s) {
             stopTheFight(s);
             addBoard<RewardDialog>(s);
             addBoard<ReviveDialog>(s);
         },
         "at most one reward or revive board"},
        {"one reward board after the win",
         [](PlayScene& s) {
             stopTheFight(s);
             addBoard<RewardDialog>(s);
         },
         "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new screen for each case keeps one forged break from leaking into the next.
        PlayScene* screen = fightingScreen();
        ASSERT_NE(screen, nullptr);
        // The sixth-card case copies the front card, so it needs a bar that is not empty and holds
        // exactly five: one push then makes six.
        ASSERT_EQ(screen->mainBar->playerCards.size(), 5u);
        ASSERT_TRUE(screen->mainBar->isPlaying);
        monkey::InvariantChecker checker(engine());
        ASSERT_EQ(nameOf(checker.afterEvent(1)), "none");
        c.breakIt(*screen);
        // No update runs between the break and this check, so the game has no chance to correct
        // the forged value first.
        EXPECT_EQ(nameOf(checker.afterFrame()), c.rule);
    }
}

TEST_F(InvariantCheckerTest, ANodeThatOutlivesItsScreenIsNamed) {
    runScene(SplashScene::createScene());
    stepUntilIdle();
    monkey::InvariantChecker checker(engine());
    ASSERT_EQ(nameOf(checker.afterEvent(1)), "none");
    engine::Node* layer = director().getRunningScene()->getChildren().front().get();
    // This reference keeps the child alive when its screen is replaced below. The raw layer
    // pointer is not used after that.
    engine::RefPtr<engine::Node> kept = layer->getChildren().back();

    runScene(SplashScene::createScene());
    stepUntilIdle();
    const auto caught = checker.afterEvent(2);
    EXPECT_EQ(nameOf(caught), "no node reachable after its screen was released");
    if (caught) {
        EXPECT_NE(caught->detail.find("outlived its screen"), std::string::npos) << caught->detail;
    }

    // Dropping the reference ends the violation, so the same checker passes again and does not
    // hold on to an old report.
    kept = nullptr;
    EXPECT_EQ(nameOf(checker.afterEvent(3)), "none");
}

TEST_F(InvariantCheckerTest, ANodeLeftAliveOffTheOverlayRaisesTheHomeScreensCount) {
    runScene(SplashScene::createScene());
    stepUntilIdle();
    monkey::InvariantChecker checker(engine());
    ASSERT_EQ(nameOf(checker.afterEvent(1)), "none");  // the baseline

    auto notice = engine::ColorRect::create({0, 0, 0}, {10, 10});
    director().getOverlayScene()->addChild(notice);
    EXPECT_EQ(nameOf(checker.afterEvent(2)), "none") << "what the overlay shows does not count";
    // The local reference still owns the node, so it is now alive but off the overlay: one more
    // than the baseline count.
    notice->removeFromParent();
    EXPECT_EQ(nameOf(checker.afterEvent(3)), "live nodes back to baseline on the home screen");
    // Releasing the last reference destroys the node and brings the count back to the baseline.
    notice = nullptr;
    EXPECT_EQ(nameOf(checker.afterEvent(4)), "none");
}

}  // namespace

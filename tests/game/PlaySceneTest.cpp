// The play screen through a whole run: layout, run-in, touch routing, combat, challenges,
// rewards, death, revive, pause and quit, on the real engine with the real sheets.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "FightTest.h"
#include "engine/debug/SceneDump.h"
#include "engine/hostcalls/HostCallTable.h"
#include "engine/input/Touch.h"
#include "game/ComboBar.h"
#include "game/Enemy.h"
#include "game/HeathBar.h"
#include "game/Player.h"
#include "game/ResultScene.h"
#include "game/ReviveDialog.h"
#include "game/RewardDialog.h"
#include "game/SessionData.h"
#include "game/SplashScene.h"
#include "platform/AppManager.h"

namespace {

const char* const kManager = "com/app/manager/AndroidManager";

// What each reward does to a hero at 2-5 damage and 40 of 100 health, combo power 5; the
// picture is the one its button shows.
struct RewardOutcome {
    // The tag is the number passed to reward(); the remaining numbers are the hero's state
    // expected afterwards, not the amounts added. Tag 13 raises both health and maximum by 55: 40
    // becomes 95 and 100 becomes 155.
    int tag;
    const char* picture;
    int minDamage, maxDamage, health, maxHealth, power;
};
const RewardOutcome kRewardOutcomes[] = {
    {10, "min damage.png", 5, 8, 40, 100, 5},    {11, "max damamge.png", 2, 11, 40, 100, 5},
    {12, "max heal.png", 2, 5, 100, 100, 5},     {13, "max health.png", 2, 5, 95, 155, 5},
    {14, "combo damamge.png", 2, 5, 40, 100, 6},
};
// A tag that matches no reward: the hero's numbers stay as they were, yet the run still moves on
// to the next challenge. It is kept out of the table above because no button shows it.
const RewardOutcome kNoReward = {99, "", 2, 5, 40, 100, 5};

}  // namespace

class PlaySceneTest : public FightTest {
protected:
    // Returns copies of the recorded host calls with this method name, in the order they were
    // made. The record runs from the start of the test or from the last clearCalls(), so counts
    // add up across the steps of a test.
    std::vector<engine::HostCallTable::Call> callsOf(const std::string& method) {
        std::vector<engine::HostCallTable::Call> found;
        for (const auto& call : hostTable().calls())
            if (call.method == method) found.push_back(call);
        return found;
    }
    // Counts the requests to play this effect since the test began. The total is cumulative: after
    // a death and a lost video the same sound counts 2.
    int effects(const std::string& file) {
        int count = 0;
        for (const auto& r : audioRequests())
            count += r.kind == engine::AudioRequest::Kind::PlayEffect && r.file == file;
        return count;
    }
    // Looks at the screen's direct children only, so a node nested inside a board or a bar is not
    // found. The pointers are not owning and go stale once the child is removed.
    template <class T>
    std::vector<T*> childrenOf() {
        std::vector<T*> found;
        for (const auto& child : screen->getChildren())
            if (auto* t = dynamic_cast<T*>(child.get())) found.push_back(t);
        return found;
    }
    bool onScreen(const engine::Node* node) { return node && node->getParent() == screen; }
    // Two fingers down in one frame: one on the full combo gauge, one elsewhere for the bar.
    void strikeAndTapTheBarInOneBatch() {
        // Five is the lowest count that makes the gauge take a tap. The gauge's touch goes first
        // in the batch, so the strike has already begun when the bar judges the second touch.
        screen->comboBar->comboCount = 5;
        engine::Touch onGauge(0, screen->comboTapArea->getPosition());
        engine::Touch onBar(1, {300, 500});
        screen->onTouchesBegan({&onGauge, &onBar});
    }
    // The buttons of the reward board on the screen, the first choice (lowest) first.
    std::vector<engine::ImageButton*> rewardButtonsBottomUp() {
        std::vector<engine::ImageButton*> buttons;
        // Exactly one board must be up, otherwise it would be unclear whose buttons are meant. In
        // that case a failure is recorded and the empty list makes the caller's size check stop
        // the test.
        const std::vector<RewardDialog*> boards = childrenOf<RewardDialog>();
        if (boards.size() != 1) {
            ADD_FAILURE() << boards.size() << " reward boards are up";
            return buttons;
        }
        // The buttons are grandchildren of the board, so the search goes two levels down and skips
        // whatever is not an ImageButton.
        for (const auto& child : boards[0]->getChildren())
            for (const auto& button : child->getChildren())
                if (auto* b = dynamic_cast<engine::ImageButton*>(button.get()))
                    buttons.push_back(b);
        // Sorting by height makes the result independent of the order in which the board added its
        // buttons.
        std::sort(buttons.begin(), buttons.end(),
                  [](auto* a, auto* b) { return a->getPositionY() < b->getPositionY(); });
        return buttons;
    }
    void pressPause() { tapAt(buttonCentre("pause button.png")); }

    // On a quiet bar, the hero falls to the next blow: a miss.
    void killHero() {
        // Needs quietBar() first: with no card under the picker the tap is a miss, and the enemy's
        // blow of exactly 1 takes the last point. The maximum is set to 100 so that a later revive
        // gives a number that is easy to check.
        screen->player->health = 1;
        screen->player->maxHealth = 100;
        tap(300, 500);
        // An ASSERT in a helper leaves only the helper; the calling test runs on with the failure
        // recorded.
        ASSERT_EQ(screen->player->health, 0);
    }
    // The hero falls, the revive board comes up and the revive button is pressed.
    void dieAndAskForVideo() {
        quietBar();
        killHero();
        // The revive board appears 60 frames after the blow, so its button cannot be found any
        // earlier.
        updateOnly(60);
        tapAt(buttonCentre("revive button.png"));
    }
    // Opens the fights of `count` challenges, starting with the one under way.
    void openFights(int count) {
        for (int i = 0; i < count; ++i) {
            // Refilled for each fight so that taps which miss cannot end the run before the wanted
            // number of fights has been opened.
            screen->player->health = 100000;
            if (i > 0) {
                // The fight is ended without a win: the bar is stopped by hand and reward(0)
                // starts the next challenge with the hero's numbers unchanged.
                screen->mainBar->stopChallenge();
                screen->reward(0);
            }
            // The label exists only between the end of the run-in and the opening tap. A run-in
            // lasts 270 frames, so 300 are enough, and the loop ends at once if the label is
            // already up.
            for (int f = 0; f < 300 && !screen->tapToFightLabel; ++f) updateOnly();
            tap(300, 500);
        }
    }
};

TEST_F(PlaySceneTest, LayoutRightAfterTheBuild) {
    // Off the running scene the screen gets no frame update, so it stays as built.
    auto built = PlayScene::create();
    // Creation alone does not finish the layout; frames must pass until mainBar exists, even
    // though this screen is not on the running scene.
    for (int i = 0; i < 10 && !built->mainBar; ++i) updateOnly();
    ASSERT_NE(built->mainBar, nullptr);
    PlayScene& run = *built;
    EXPECT_EQ(run.levelLabel->getString(), "Level: 1");
    EXPECT_EQ(run.powerLabel->getString(), "Pwr: 5");
    EXPECT_EQ(run.playerDamageLabel->getString(), "2-5");
    EXPECT_EQ(run.enemyDamageLabel->getString(), "?-?");
    EXPECT_EQ(run.enemyHealthBar->valueLabel->getString(), "? / ?");

    ASSERT_EQ(run.backgrounds.size(), 3u);
    // The backgrounds are 1136 wide but stand 1135 apart, overlapping by one point so that no seam
    // shows: 568, 568 + 1135 = 1703, 1703 + 1135 = 2838.
    const float xs[] = {568, 1703, 2838};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(run.backgrounds[i]->getContentSize().width, 1136);
        EXPECT_FLOAT_EQ(run.backgrounds[i]->getPositionX(), xs[i]);
        EXPECT_FLOAT_EQ(run.backgrounds[i]->getBoundingBox().maxY(), 640);
        // The tags alternate 1, 2, 1 and tell which of the two pictures a background shows; the
        // wrapping test below relies on the same tags.
        EXPECT_EQ(run.backgrounds[i]->getTag(), i % 2 ? 2 : 1);
    }
    EXPECT_EQ(run.player->getPosition(), engine::Vec2(298, 270));
    // The enemy waits 943.11 points to the right of its fighting place at x 750 and is carried
    // there by the run-in.
    EXPECT_EQ(run.enemy->getPosition(), engine::Vec2(750.0f + 943.11376953125f, 270));
    EXPECT_FLOAT_EQ(run.mainBar->getBoundingBox().minY(), 140);
    EXPECT_FLOAT_EQ(run.comboBar->getBoundingBox().minY(), 34);
    EXPECT_EQ(run.comboTapArea->getPosition(), run.comboBar->getPosition());
    const engine::Rect heroGauge = run.playerHealthBar->getBoundingBox();
    const engine::Rect enemyGauge = run.enemyHealthBar->getBoundingBox();
    // The two gauges mirror each other around the centre at 568, each 17 points away from it,
    // which leaves a gap of 34.
    EXPECT_FLOAT_EQ(heroGauge.maxX(), 568 - 17);
    EXPECT_FLOAT_EQ(enemyGauge.minX(), 568 + 17);
    EXPECT_FLOAT_EQ(heroGauge.maxY(), 640 - 121);
    EXPECT_FLOAT_EQ(enemyGauge.maxY(), 640 - 121);
    EXPECT_FLOAT_EQ(run.levelLabel->getBoundingBox().minY(), enemyGauge.maxY() + 8);
    // The hover background is created with the layout but has no parent until the run-in ends or
    // the game is paused.
    EXPECT_EQ(run.hoverBG->getParent(), nullptr);

    // From here on nodes are looked up by the picture they show, so the screen is first put on the
    // running scene. The checks above read its fields directly.
    runLayer(built);
    const engine::Rect icon = findNodeShowing("atk point.png")->getBoundingBox();
    EXPECT_FLOAT_EQ(icon.minX(), 215);
    EXPECT_FLOAT_EQ(icon.maxY(), heroGauge.minY() - 5);
    EXPECT_FLOAT_EQ(run.playerDamageLabel->getBoundingBox().minX(), icon.maxX() + 8);
    const engine::Rect pause = findNodeShowing("pause button.png")->getWorldBoundingBox();
    EXPECT_FLOAT_EQ(pause.maxX(), 1136 - 5);
    EXPECT_FLOAT_EQ(pause.maxY(), 640 - 70);

    EXPECT_EQ(callsOf("hideBanner").size(), 1u);  // no banner during play
    EXPECT_EQ(SessionData::getInstance()->timePlayGame, 1);
    EXPECT_TRUE(logContains("Zorvik: pos_x 750.000000"));
}

TEST_F(PlaySceneTest, TheHeroLookIsDrawnAnewForEachRun) {
    std::vector<engine::RefPtr<PlayScene>> runs;
    // The runs are created side by side and kept alive by the vector. Sixteen draws from the fixed
    // seed are enough to meet both looks, and the result is the same each time the test is run.
    for (int i = 0; i < 16; ++i) runs.push_back(PlayScene::create());
    updateOnly(40);
    std::set<int> looks;
    for (const auto& run : runs) {
        ASSERT_NE(run->player, nullptr);
        looks.insert(run->player->nameIndex);
    }
    EXPECT_EQ(looks, (std::set<int>{0, 1}));
}

TEST_F(PlaySceneTest, TheRunInMovesTheSceneryAndIgnoresInput) {
    buildRun();
    // Neither press may have an effect during the run-in: the first must not open the fight, the
    // second must bring up no pause menu and play no click.
    tap(300, 500);
    pressPause();
    EXPECT_FALSE(screen->isFightStarted);
    EXPECT_FALSE(screen->mainBar->isPlaying);
    EXPECT_EQ(findNodeShowing("resume button.png"), nullptr);
    EXPECT_EQ(effects("sounds/click.mp3"), 0);
    const float enemyBefore = screen->enemy->getPositionX();
    const float backgroundBefore = screen->backgrounds[0]->getPositionX();
    // Ten frames at 3.5 points each move the enemy and the scenery by the same 35 points, so the
    // enemy appears to stand still on the ground.
    updateOnly(10);
    EXPECT_NEAR(screen->enemy->getPositionX(), enemyBefore - 35, 1e-3);
    EXPECT_NEAR(screen->backgrounds[0]->getPositionX(), backgroundBefore - 35, 1e-3);

    finishRunIn();
    // 270 frames of 3.5 points: 945 points from 750 + 943.11377, not one step more.
    EXPECT_NEAR(screen->enemy->getPositionX(), 750.0f + 943.11376953125f - 945.0f, 0.01);
    EXPECT_FALSE(screen->isRunningIn);
    ASSERT_NE(screen->tapToFightLabel, nullptr);
    EXPECT_EQ(screen->tapToFightLabel->getString(), "TAP TO FIGHT!");
    EXPECT_EQ(screen->tapToFightLabel->getPosition(), engine::Vec2(568, 320));
    // At 200 the hover background lies above the boards, which are added at 100, and below the
    // pause menu at 250.
    EXPECT_TRUE(onScreen(screen->hoverBG.get()));
    EXPECT_EQ(screen->hoverBG->getLocalZOrder(), 200);
    // The fight opens showing the new enemy's numbers, its gauge filling from empty.
    EXPECT_EQ(screen->enemyDamageLabel->getString(), "3-7");
    EXPECT_TRUE(screen->enemyHealthBar->isRunning);

    pressPause();  // the button takes the tap and ignores it
    EXPECT_FALSE(screen->isFightStarted);
    EXPECT_EQ(findNodeShowing("resume button.png"), nullptr);

    // Remembered to show that the opening tap costs nothing, while the very next tap is judged and
    // does.
    const int heroHealth = screen->player->health;
    tap(100, 600);
    EXPECT_TRUE(screen->isFightStarted);
    EXPECT_EQ(screen->hoverBG->getParent(), nullptr);
    EXPECT_EQ(findNodeShowing("TAP TO FIGHT!"), nullptr);
    EXPECT_TRUE(screen->mainBar->isPlaying);
    EXPECT_EQ(screen->mainBar->playerCards.size(), 5u);
    EXPECT_EQ(screen->comboBar->comboCount, 0);  // the opening tap is not judged
    EXPECT_EQ(screen->player->health, heroHealth);

    tap(100, 600);  // the next one is: the new cards are still growing in, so a miss
    EXPECT_LT(screen->player->health, heroHealth);
}

TEST_F(PlaySceneTest, TheBackgroundsWrapAndKeepAlternating) {
    buildRun();
    engine::Sprite* first = screen->backgrounds[0].get();
    // updateBackground moves 3.5 points per call even with a time of 0, so the step does not
    // depend on the frame time. The first background's right edge starts at 1136 at most and is
    // past the left border after 325 calls.
    for (int i = 0; i < 330; ++i) screen->updateBackground(0);  // 1155 points: the first is off
    EXPECT_EQ(screen->backgrounds.back().get(), first);
    // It left with tag 1 and comes back behind a background that also has tag 1, so it must change
    // to tag 2 and the other picture. Without that change two equal pictures would stand side by
    // side.
    EXPECT_EQ(first->getTag(), 2);
    EXPECT_EQ(first->shownFrameName(), "background right.png");
    for (int i = 0; i < 2; ++i) {
        const engine::Sprite& a = *screen->backgrounds[i];
        const engine::Sprite& b = *screen->backgrounds[i + 1];
        EXPECT_NE(a.shownFrameName(), b.shownFrameName());
        EXPECT_NE(a.getTag(), b.getTag());
        // The wrapped background is placed relative to its new neighbour, so the spacing of 1135
        // holds after the wrap as well.
        EXPECT_FLOAT_EQ(b.getPositionX() - a.getPositionX(), 1136 - 1);
    }
}

TEST_F(PlaySceneTest, DamageRangesOfAttacksAndHits) {
    openFight();
    Player& hero = *screen->player;
    Enemy& enemy = *screen->enemy;
    // A million points each keep both fighters standing through 300 blows per case. The hero, for
    // example, takes at most 300 x 14 + 4 x 300 x 7 = 12600.
    hero.health = hero.maxHealth = enemy.health = enemy.maxHealth = 1000000;
    // Repeats the action 300 times and collects the different losses. Health is taken by
    // reference, so each round sees the value the blow has just left.
    auto losses = [](int& health, const std::function<void()>& act) {
        std::set<int> seen;
        for (int i = 0; i < 300; ++i) {
            const int before = health;
            act();
            seen.insert(before - health);
        }
        return seen;
    };
    EXPECT_EQ(losses(enemy.health, [&] { screen->handlePlayerAttack(1); }),
              (std::set<int>{2, 3, 4, 5}));
    // Tag 2 doubles a single roll of 2 to 5. Two separate rolls added together would also give odd
    // sums such as 5 or 7, which the expected set rules out.
    EXPECT_EQ(losses(enemy.health, [&] { screen->handlePlayerAttack(2); }),
              (std::set<int>{4, 6, 8, 10}));
    // Tag 6 doubles the enemy's roll of 3 to 7 in the same way; the tags in the loop below deal
    // the plain roll.
    EXPECT_EQ(losses(hero.health, [&] { screen->handlePlayerHit(6); }),
              (std::set<int>{6, 8, 10, 12, 14}));
    for (int tag : {3, 4, 5, 7})
        EXPECT_EQ(losses(hero.health, [&] { screen->handlePlayerHit(tag); }),
                  (std::set<int>{3, 4, 5, 6, 7}))
            << tag;
    // The gauges must have followed the last blow, as their target values are stored apart from
    // the fighters' health.
    EXPECT_EQ(screen->enemyHealthBar->currentValue, static_cast<float>(enemy.health));
    EXPECT_EQ(screen->playerHealthBar->currentValue, static_cast<float>(hero.health));
}

TEST_F(PlaySceneTest, BlocksCountTowardTheComboAndHitsEmptyIt) {
    openFight();
    const int heroHealth = screen->player->health;
    const int enemyHealth = screen->enemy->health;
    screen->handlePlayerBlock(5);
    EXPECT_EQ(screen->player->health, heroHealth);
    EXPECT_EQ(screen->enemy->health, enemyHealth);
    // A block costs nobody health, so the two animations and the floating word are the visible
    // signs that it was handled.
    EXPECT_NE(screen->enemy->currentAction, nullptr);   // the enemy strikes
    EXPECT_NE(screen->player->currentAction, nullptr);  // and the hero parries
    engine::Node* word = findNodeShowing("Block");
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(word->getColor(), (engine::Color3B{255, 255, 255}));

    screen->enemy->health = 1000;
    // One block and six attacks make a combo of 7. The hit empties it, the block after it starts
    // again at 1, and the highest combo still has to be 7.
    for (int i = 0; i < 6; ++i) screen->handlePlayerAttack(1);
    EXPECT_EQ(screen->comboBar->comboCount, 7);
    screen->handlePlayerHit(3);
    EXPECT_EQ(screen->comboBar->comboCount, 0);
    screen->handlePlayerBlock(3);
    EXPECT_EQ(screen->highestCombo, 7);
}

TEST_F(PlaySceneTest, FloatingNumbersLeaveAfterNineTenthsOfASecond) {
    openFight();
    screen->enemy->health = 1000;
    screen->handlePlayerAttack(2);
    std::vector<engine::Label*> labels;
    // The labels that belong to the layout are children of the screen too; the font size of 80
    // picks out the floating number.
    for (engine::Label* label : childrenOf<engine::Label>())
        if (label->fontSize() == 80) labels.push_back(label);
    ASSERT_EQ(labels.size(), 1u);
    // A weak reference lets the test see the label being destroyed without keeping it alive
    // itself.
    engine::WeakRef<engine::Label> number(labels[0]);
    EXPECT_EQ(number.get()->getColor(), (engine::Color3B{4, 210, 2}));
    EXPECT_EQ(number.get()->getPosition(), engine::Vec2(screen->enemy->getPositionX(), 330));
    // At 60 frames a second 0.9 s are 54 frames: the number is still there after 53 and gone after
    // one more.
    updateOnly(53);
    EXPECT_NE(number.get(), nullptr);
    updateOnly(1);
    EXPECT_EQ(number.get(), nullptr);
}

TEST_F(PlaySceneTest, TheKillingBlowWinsTheChallenge) {
    openFight();
    Player& hero = *screen->player;
    // With the range closed to exactly 5 the blows can be predicted: 6 health becomes 1, and the
    // second blow stops at 0 instead of going to -4.
    hero.minDamage = hero.maxDamage = 5;
    screen->enemy->health = 6;
    screen->handlePlayerAttack(1);
    EXPECT_EQ(screen->enemy->health, 1);
    EXPECT_TRUE(screen->isFightStarted);

    screen->handlePlayerAttack(1);
    EXPECT_EQ(screen->enemy->health, 0);
    EXPECT_EQ(screen->enemyHealthBar->currentValue, 0.0f);
    // One check for three flags: it fails as soon as one of them is still set after the win.
    EXPECT_FALSE(screen->isFightStarted || screen->isInputEnabled || screen->isRunningIn);
    EXPECT_FALSE(screen->mainBar->isPlaying);
    EXPECT_TRUE(screen->mainBar->enemyCards.empty());
    // The reward board follows one second after the win. It is absent after 59 frames and there
    // after the 60th, which pins the delay to the frame.
    updateOnly(59);
    EXPECT_TRUE(childrenOf<RewardDialog>().empty());
    updateOnly(1);
    ASSERT_EQ(childrenOf<RewardDialog>().size(), 1u);
    RewardDialog* dialog = childrenOf<RewardDialog>()[0];
    EXPECT_EQ(dialog->getPosition(), engine::Vec2(568, 320));
    EXPECT_EQ(dialog->getLocalZOrder(), 100);
}

TEST_F(PlaySceneTest, AComboStrikeOfSevenAtPowerFiveTakesThirtyFive) {
    MainBar& bar = quietBar();
    screen->enemy->health = 100;
    // One card of each colour: the strike must sweep the red card away and leave the hero's card
    // where it is.
    PlayerCard* kept = putPlayerCard(YELLOW_SMALL, 200);
    putEnemyCard(RED_NORMAL, 600);
    // quietBar() leaves the bar stopped. It is set playing here so that the strike's stopping it,
    // and setting it going again at the end, can be seen.
    bar.isPlaying = true;
    screen->comboBar->comboCount = 7;
    const engine::Vec2 gauge = screen->comboTapArea->getPosition();
    tap(gauge.x, gauge.y);
    EXPECT_EQ(screen->comboBar->comboCount, 0);  // emptied at the tap
    EXPECT_FALSE(screen->isInputEnabled);
    EXPECT_FALSE(bar.isPlaying);
    EXPECT_TRUE(bar.isPaused());
    EXPECT_EQ(effects("sounds/combo.mp3"), 1);
    updateOnly(29);
    EXPECT_EQ(screen->enemy->health, 100);
    updateOnly(1);  // 0.5 s of flight after the tap's frame
    // The damage is the combo count times the power, 7 x 5 = 35, and 100 - 35 leaves 65. The count
    // was emptied at the tap, so the strike has to use the value it had before.
    EXPECT_EQ(screen->enemy->health, 65);
    EXPECT_EQ(screen->enemyHealthBar->currentValue, 65.0f);
    updateOnly(53);
    EXPECT_FALSE(screen->isInputEnabled);
    updateOnly(1);  // the 0.9 s of the impact's animation are over
    EXPECT_TRUE(screen->isInputEnabled);
    EXPECT_TRUE(bar.isPlaying);
    EXPECT_TRUE(bar.enemyCards.empty());
    EXPECT_EQ(bar.playerCards.front().get(), kept);
    EXPECT_EQ(findNodeShowing("combo00018.png"), nullptr);  // the explosion is gone
}

TEST_F(PlaySceneTest, OnlyAFullGaugeTakesTheTap) {
    MainBar& bar = quietBar();
    const engine::Rect area = screen->comboTapArea->getBoundingBox();
    // At 4 the gauge is one short of full and the tap falls through to the bar. With no card there
    // it counts as a miss, which empties the combo and proves who judged it.
    screen->comboBar->comboCount = 4;
    tap(area.midX(), area.midY());  // judged by the bar: a miss
    EXPECT_TRUE(screen->isInputEnabled);
    EXPECT_EQ(screen->comboBar->comboCount, 0);

    screen->comboBar->comboCount = 5;
    tap(300, 500);  // elsewhere: the bar again
    EXPECT_TRUE(screen->isInputEnabled);

    // The miss just before emptied the combo again, so it is refilled before the next tap.
    screen->comboBar->comboCount = 5;
    tap(area.maxX(), area.maxY());  // the very corner counts as inside
    EXPECT_FALSE(screen->isInputEnabled);
    EXPECT_TRUE(bar.isPaused());
}

TEST_F(PlaySceneTest, AStrikeThatKillsLeavesTheBarStopped) {
    MainBar& bar = quietBar();
    screen->enemy->health = 10;
    screen->comboBar->comboCount = 5;
    screen->activeCombo();
    // The strike deals 5 x 5 = 25 against 10 health. The impact comes at frame 30, the strike
    // would end at 84 and the board appears at 90, so after 100 frames the strike's end has had
    // its chance to restart the bar.
    updateOnly(100);
    EXPECT_EQ(screen->enemy->health, 0);
    EXPECT_FALSE(bar.isPlaying);
    EXPECT_FALSE(screen->isInputEnabled);
    EXPECT_EQ(childrenOf<RewardDialog>().size(), 1u);
}

TEST_F(PlaySceneTest, EnemiesGrowFromChallengeToChallenge) {
    struct Row {
        int level;
        bool boss;
        int minDamage, maxDamage, health;
    };
    // Ordinary enemies grow by 2, 4 and 18 for each ordinary challenge already passed; bosses are
    // not counted. Challenge 11 has nine before it: 3 + 18 = 21, 7 + 36 = 43, 40 + 162 = 202.
    // Bosses have a scale of their own and gain 10, 15 and 250 from one to the next.
    const Row rows[] = {{1, false, 3, 7, 40},     {2, false, 5, 11, 58},    {9, false, 19, 39, 184},
                        {10, true, 22, 45, 456},  {11, false, 21, 43, 202}, {20, true, 32, 60, 706},
                        {21, false, 39, 79, 364}, {30, true, 42, 75, 956}};
    buildRun();
    // The rows must stay sorted by level: the run only moves forward, and the loop would do
    // nothing for a lower level.
    for (const Row& row : rows) {
        while (screen->level < row.level) screen->reward(0);  // no reward, just the next one
        const Enemy& enemy = *screen->enemy;
        EXPECT_EQ(enemy.isBoss, row.boss) << row.level;
        EXPECT_EQ(enemy.minDamage, row.minDamage) << row.level;
        EXPECT_EQ(enemy.maxDamage, row.maxDamage) << row.level;
        EXPECT_EQ(enemy.health, row.health) << row.level;
        EXPECT_EQ(enemy.maxHealth, row.health) << row.level;
        if (row.boss)
            EXPECT_EQ(enemy.nameIndex, 4) << row.level;
        else
            EXPECT_TRUE(enemy.nameIndex >= 1 && enemy.nameIndex <= 3) << row.level;
        // The challenge under way is not won yet, so the number of beaten enemies is one behind
        // the level.
        EXPECT_EQ(SessionData::getInstance()->enemiesSlain, row.level - 1);
        EXPECT_EQ(screen->levelLabel->getString(), "Level: " + std::to_string(row.level));
    }
}

// From about challenge 10,000 the numbers outgrow their places: the labels shrink instead of
// running into each other, keep their texts and anchors, and stay full size where they fit.
TEST_F(PlaySceneTest, LongNumbersAtVeryHighChallengesShrinkInTheirPlaces) {
    // Challenge 1 is the counter-check: it shows that labels which fit keep their full size. A new
    // run is built for each number.
    for (int challenge : {1, 10000, 100000}) {
        leadRunTo(challenge);
        finishRunIn();
        step(3);  // the gauges run and show their numbers
        const std::string at = "at challenge " + std::to_string(challenge);
        EXPECT_EQ(screen->levelLabel->getString(), "Level: " + std::to_string(challenge)) << at;
        EXPECT_EQ(screen->powerLabel->getString(), "Pwr: " + std::to_string(screen->comboPower))
            << at;
        EXPECT_EQ(screen->enemyDamageLabel->getString(),
                  std::to_string(screen->enemy->minDamage) + "-" +
                      std::to_string(screen->enemy->maxDamage))
            << at;
        const std::vector<engine::Node*> labels = {screen->powerLabel, screen->levelLabel,
                                                   screen->playerDamageLabel,
                                                   screen->enemyDamageLabel};
        // Compares each pair of the four labels once, six pairs in all.
        for (size_t i = 0; i < labels.size(); ++i)
            for (size_t j = i + 1; j < labels.size(); ++j)
                EXPECT_FALSE(
                    labels[i]->getBoundingBox().intersectsRect(labels[j]->getBoundingBox()))
                    << at << ": labels " << i << " and " << j << " overlap";
        // The damage ranges may shrink but not cross the middle: the hero's stays in the left half
        // and the enemy's in the right.
        const float centre = screen->visibleSize.width / 2;
        EXPECT_LE(screen->playerDamageLabel->getBoundingBox().maxX(), centre) << at;
        EXPECT_GE(screen->enemyDamageLabel->getBoundingBox().minX(), centre) << at;
        EXPECT_LE(screen->powerLabel->getBoundingBox().maxX(),
                  screen->levelLabel->getBoundingBox().minX() - 8)
            << at << ": the power runs into the level";
        EXPECT_NEAR(screen->levelLabel->getBoundingBox().minY(),
                    screen->enemyHealthBar->getBoundingBox().maxY() + 8, 1e-3)
            << at << ": the level label left its place above the enemy's gauge";
        for (const HeathBar* gauge : {screen->playerHealthBar, screen->enemyHealthBar}) {
            const engine::Rect numbers = gauge->valueLabel->getBoundingBox();
            // The slash shows that the gauge has its numbers up, so the comparison with the icons
            // is made against the real text and not an empty label.
            EXPECT_NE(gauge->valueLabel->getString().find('/'), std::string::npos) << at;
            for (const auto& child : gauge->getChildren()) {
                // The fill lies behind the numbers and the label is the text itself, so both are
                // skipped; the gauge's other children are the ones its numbers must not touch.
                if (child.get() == gauge->healthFill || child.get() == gauge->valueLabel) continue;
                const engine::Rect icon = child->getBoundingBox();
                EXPECT_TRUE(numbers.maxX() < icon.minX() || icon.maxX() < numbers.minX())
                    << at << ": " << gauge->valueLabel->getString()
                    << " runs into its gauge's icon";
            }
        }
        // At the high challenges some labels have to shrink, so the full-size check applies to the
        // first challenge alone.
        if (challenge != 1) continue;
        for (const engine::Label* label :
             {screen->powerLabel, screen->levelLabel, screen->playerDamageLabel,
              screen->enemyDamageLabel, screen->playerHealthBar->valueLabel}) {
            EXPECT_EQ(label->getScaleX(), 1.0f)
                << label->getString() << " was shrunk though it fits";
        }
    }
}

// The power label has the level label for its only neighbour on its row: it keeps its size
// until it would come within 8 points of it, and only then is drawn smaller, at its place.
TEST_F(PlaySceneTest, ThePowerShrinksOnlyWhereItWouldTouchTheLevel) {
    struct Row {
        int power;
        bool fullSize;
    };
    // Five rows lead from level 1 to level 6, so the level label keeps a single digit and only the
    // power's length changes. The largest power still fits a 32-bit int.
    const Row rows[] = {{5, true}, {100, true}, {999, true}, {100000, false}, {2000000000, false}};
    buildRun();
    for (const Row& row : rows) {
        // The label is not refreshed by setting the field. The reward on the next line starts a
        // new challenge, which writes and fits the text.
        screen->comboPower = row.power;
        screen->reward(0);  // the next challenge shows the power
        const engine::Label& power = *screen->powerLabel;
        const std::string at = "at power " + std::to_string(row.power);
        ASSERT_EQ(power.getString(), "Pwr: " + std::to_string(row.power)) << at;
        const float level = screen->levelLabel->getBoundingBox().minX();
        if (row.fullSize) {
            EXPECT_EQ(power.getScaleX(), 1.0f)
                << at << ": shrunk though it ends at "
                << power.getPositionX() + power.getContentSize().width
                << " and the level starts at " << level;
        } else {
            EXPECT_LT(power.getScaleX(), 1.0f) << at;
            // A shrunk label should use the whole space it has, ending exactly 8 points before the
            // level. Checking only for no overlap would also accept one that is far too small.
            EXPECT_NEAR(power.getBoundingBox().maxX(), level - 8, 0.01f) << at;
        }
        // Both directions shrink by the same factor, so the digits are not distorted.
        EXPECT_EQ(power.getScaleX(), power.getScaleY()) << at;
    }
}

TEST_F(PlaySceneTest, EveryRewardImprovesTheHero) {
    std::vector<RewardOutcome> rows(std::begin(kRewardOutcomes), std::end(kRewardOutcomes));
    // The row without a reward goes last on purpose: its run ends with the power still at 5, the
    // value from which the series of power rewards below starts.
    rows.push_back(kNoReward);
    for (const RewardOutcome& row : rows) {
        // A new run for each row gives the hero the starting numbers again, so one reward does not
        // add to the last.
        buildRun();
        Player& hero = *screen->player;
        hero.health = 40;
        engine::WeakRef<Enemy> beaten(screen->enemy);
        screen->reward(row.tag);
        EXPECT_EQ(hero.minDamage, row.minDamage) << row.tag;
        EXPECT_EQ(hero.maxDamage, row.maxDamage) << row.tag;
        EXPECT_EQ(hero.health, row.health) << row.tag;
        EXPECT_EQ(hero.maxHealth, row.maxHealth) << row.tag;
        EXPECT_EQ(screen->comboPower, row.power) << row.tag;
        // The weak reference must be empty as soon as reward() returns: the old enemy is destroyed
        // at once and not left for a later frame.
        EXPECT_EQ(beaten.get(), nullptr) << row.tag;
        EXPECT_EQ(screen->level, 2);
        EXPECT_EQ(screen->playerDamageLabel->getString(),
                  std::to_string(row.minDamage) + "-" + std::to_string(row.maxDamage));
        EXPECT_EQ(screen->powerLabel->getString(), "Pwr: " + std::to_string(row.power));
    }
    // Six rows, six sounds: the handover without a reward plays it too.
    EXPECT_EQ(effects("sounds/done_reward.mp3"), 6);

    std::vector<int> powers;
    for (int i = 0; i < 7; ++i) {
        screen->reward(14);
        powers.push_back(screen->comboPower);
    }
    // The gain is 1 while the power is below 10 and 2 from 10 on in this range: 5 to 10 takes five
    // rewards, then come 12 and 14.
    EXPECT_EQ(powers, (std::vector<int>{6, 7, 8, 9, 10, 12, 14}));
}

TEST_F(PlaySceneTest, AchievementsAndTheScoreAtEveryChallengeStart) {
    buildRun();
    // Lists the achievements and scores sent since the last call, in order, and clears the record.
    // That is why it is also called with its result unused, to discard what the skipped challenges
    // sent.
    auto progress = [&] {
        std::vector<std::string> sent;
        for (const auto& call : hostTable().calls()) {
            if (call.classPath != kManager) continue;
            if (call.method == "submitAchievement")
                sent.push_back(std::get<std::string>(call.args.at(0)));
            else if (call.method == "updateTopScoreLeaderboard")
                sent.push_back(std::get<std::string>(call.args.at(0)) + "=" +
                               std::to_string(std::get<int>(call.args.at(1))));
        }
        hostTable().clearCalls();
        return sent;
    };
    const std::string board = VARNOK_LEADERBOARD_ID;
    EXPECT_EQ(progress(), (std::vector<std::string>{board + "=0"}));
    while (screen->level < 10) screen->reward(0);
    progress();
    // This leads from level 10 to 11, so ten enemies are beaten. The first achievement belongs to
    // the start of challenge 11, not to that of challenge 10.
    screen->reward(0);
    EXPECT_EQ(progress(), (std::vector<std::string>{VARNOK_ACHIEVEMENT_10, board + "=10"}));
    while (screen->level < 70) screen->reward(0);
    progress();
    screen->reward(0);
    // With 70 beaten, the lower achievements are sent again along with the new one, the highest
    // first and the score last.
    EXPECT_EQ(progress(), (std::vector<std::string>{VARNOK_ACHIEVEMENT_70, VARNOK_ACHIEVEMENT_60,
                                                    VARNOK_ACHIEVEMENT_50, VARNOK_ACHIEVEMENT_40,
                                                    VARNOK_ACHIEVEMENT_30, VARNOK_ACHIEVEMENT_20,
                                                    VARNOK_ACHIEVEMENT_10, board + "=70"}));
}

TEST_F(PlaySceneTest, EveryThirdFightOpeningShowsAnInterstitialAcrossRuns) {
    buildRun();
    // Two fights here and four in the next run. The third opening falls in the second run, so an
    // interstitial there proves that the counter outlives the play screen.
    openFights(2);
    EXPECT_TRUE(callsOf("showInterstitialAdmob").empty());
    director().replaceScene(PlayScene::createScene());
    updateOnly(2);
    // The old screen goes with its scene, so the pointer is taken anew from the running scene
    // before anything else uses it.
    screen = dynamic_cast<PlayScene*>(director().getRunningScene()->getChildren().front().get());
    ASSERT_NE(screen, nullptr);
    for (int i = 0; i < 10 && !screen->mainBar; ++i) updateOnly();
    openFights(4);
    EXPECT_EQ(callsOf("showInterstitialAdmob").size(), 2u);  // the third and the sixth
    std::vector<std::string> counts;
    for (const std::string& line : logLines())
        if (line.find("Number of killing enemy: ") != std::string::npos)
            counts.push_back(line.substr(line.size() - 1));
    EXPECT_EQ(counts, (std::vector<std::string>{"1", "2", "3", "1", "2", "3"}));
    EXPECT_EQ(adsCount, 0);
}

TEST_F(PlaySceneTest, TheFallenHeroSinksAndIsOfferedARevive) {
    quietBar();
    killHero();
    EXPECT_FALSE(screen->isInputEnabled);
    // The fight still counts as started while the hero lies there, since a revive continues it;
    // only input and the bar stop.
    EXPECT_TRUE(screen->isFightStarted);
    EXPECT_TRUE(screen->mainBar->isPaused());
    EXPECT_FALSE(screen->mainBar->isPlaying);
    EXPECT_EQ(effects("sounds/loose.mp3"), 1);
    // The hero sinks 27 points in 18 frames, and in the same time the gauge has run down to 0.
    updateOnly(18);
    EXPECT_FLOAT_EQ(screen->player->getPositionY(), 270 - 27);
    EXPECT_FLOAT_EQ(screen->playerHealthBar->currentValue, 0);
    pressPause();
    EXPECT_EQ(findNodeShowing("resume button.png"), nullptr);
    EXPECT_EQ(effects("sounds/click.mp3"), 0);
    // Brings the count since the blow to 59 frames: 18 have passed above and the press on the
    // pause button took one more. The board may appear only on the next, the 60th.
    updateOnly(59 - 18 - 1);
    EXPECT_TRUE(childrenOf<ReviveDialog>().empty());
    updateOnly(1);
    ASSERT_EQ(childrenOf<ReviveDialog>().size(), 1u);
    EXPECT_EQ(childrenOf<ReviveDialog>()[0]->getPosition(), engine::Vec2(568, 320));
    EXPECT_GT(buttonCentre("revive button.png").y, buttonCentre("game over button.png").y);
}

TEST_F(PlaySceneTest, AWatchedVideoRevivesIntoThePauseMenu) {
    dieAndAskForVideo();
    ASSERT_EQ(callsOf("showVideoChartboost").size(), 1u);
    EXPECT_EQ(mPlayScene, screen);
    EXPECT_EQ(effects("sounds/done_reward.mp3"), 1);
    updateOnly(30);
    EXPECT_TRUE(childrenOf<ReviveDialog>().empty());
    Enemy* enemy = screen->enemy;
    // A copy of the list, which also keeps the cards alive. The comparison at the end thus shows
    // that the bar still holds the very same cards and not new ones.
    const auto cards = screen->mainBar->playerCards;

    const float gaugeAtRevive = screen->playerHealthBar->displayedValue;
    // Called on the game's own thread, the answer takes effect before the call returns, so the
    // health can be checked without stepping a frame.
    Java_com_app_manager_AndroidManager_videoComplete(nullptr, nullptr);
    EXPECT_EQ(screen->player->health, 100);
    EXPECT_NE(findNodeShowing("resume button.png"), nullptr);
    EXPECT_TRUE(onScreen(screen->hoverBG.get()));
    EXPECT_EQ(callsOf("showBanner").size(), 1u);
    updateOnly(60);
    EXPECT_FLOAT_EQ(screen->player->getPositionY(), 270 - 27);  // still lying low
    EXPECT_NE(screen->player->shownFrameName().find("-die7.png"), std::string::npos);
    // The gauge rises one point per frame, 60 in 60 frames, although the fight is paused: it is
    // left out of the freeze so that the new health becomes visible.
    EXPECT_FLOAT_EQ(screen->playerHealthBar->displayedValue,
                    gaugeAtRevive + 60);  // rising meanwhile

    tapAt(buttonCentre("resume button.png"));
    updateOnly(2);
    EXPECT_FLOAT_EQ(screen->player->getPositionY(), 270);
    EXPECT_NE(screen->player->shownFrameName().find("-idle"), std::string::npos);
    EXPECT_TRUE(screen->isInputEnabled);
    EXPECT_TRUE(screen->mainBar->isPlaying);
    // The revive goes back to the interrupted fight: same enemy, same cards, no new challenge.
    EXPECT_EQ(screen->enemy, enemy);
    EXPECT_EQ(screen->mainBar->playerCards, cards);
}

TEST_F(PlaySceneTest, GivingUpEndsTheRunOnTheResultScreen) {
    quietBar();
    // Three blocks give a combo of 3. The miss that kills the hero empties it, so the result must
    // come from the recorded highest combo.
    for (int i = 0; i < 3; ++i) screen->handlePlayerBlock(3);
    killHero();
    updateOnly(60);
    tapAt(buttonCentre("game over button.png"));
    EXPECT_EQ(effects("sounds/done_reward.mp3"), 1);
    // The sound is heard once when the hero falls and once more when the run is given up.
    EXPECT_EQ(effects("sounds/loose.mp3"), 2);
    EXPECT_EQ(SessionData::getInstance()->enemiesSlain, 0);
    EXPECT_EQ(SessionData::getInstance()->highestCombo, 3);
    EXPECT_FALSE(screen->isFightStarted || screen->isInputEnabled);
    updateOnly(18);
    // Giving up lets the hero sink a second time by the same 27 points, 54 in all, before the
    // scene changes.
    EXPECT_FLOAT_EQ(screen->player->getPositionY(), 270 - 54);
    updateOnly(12);
    // The 18 and 12 frames make 30: half a second after the choice the change to the result screen
    // is under way.
    EXPECT_TRUE(director().isInTransition());
    stepUntilIdle();
    ASSERT_FALSE(director().getRunningScene()->getChildren().empty());
    EXPECT_NE(dynamic_cast<ResultScene*>(director().getRunningScene()->getChildren().front().get()),
              nullptr);
}

TEST_F(PlaySceneTest, TheReviveBoardTakesOneChoice) {
    dieAndAskForVideo();
    updateOnly(5);  // the board is sliding out
    // The other button can still be found while the board slides out, so the press does reach it
    // and has to be ignored because a choice was already made.
    tapAt(buttonCentre("game over button.png"));
    updateOnly(60);
    EXPECT_FALSE(director().isInTransition());
    EXPECT_EQ(callsOf("showVideoChartboost").size(), 1u);
    EXPECT_EQ(effects("sounds/loose.mp3"), 1);
}

// A phone's video SDK answers on its UI thread: the answer waits for the next frame and
// never touches the play screen from that thread.
TEST_F(PlaySceneTest, AVideoAnsweredOnAnotherThreadRevivesAtTheStartOfTheNextFrame) {
    dieAndAskForVideo();
    updateOnly(30);
    // The thread is joined before the checks, so the answer has certainly been sent. That the
    // health is still 0 then shows it is waiting for the frame.
    std::thread([] { Java_com_app_manager_AndroidManager_videoComplete(nullptr, nullptr); }).join();
    EXPECT_EQ(screen->player->health, 0);
    EXPECT_EQ(findNodeShowing("resume button.png"), nullptr);
    updateOnly(1);
    EXPECT_EQ(screen->player->health, 100);
    EXPECT_NE(findNodeShowing("resume button.png"), nullptr);
}

TEST_F(PlaySceneTest, ThousandsOfAnswersFromOtherThreadsWhileFramesRunReviveOnce) {
    dieAndAskForVideo();
    std::atomic<int> sent{0};
    std::vector<std::thread> hosts;
    for (int t = 0; t < 4; ++t) {
        hosts.emplace_back([&sent] {
            // The counter goes up after the call, so 4000 means that each answer has been handed
            // in. Meanwhile the main thread keeps stepping frames, so sending and handling
            // overlap.
            for (int i = 0; i < 1000; ++i, ++sent)
                Java_com_app_manager_AndroidManager_videoComplete(nullptr, nullptr);
        });
    }
    while (sent < 4000) updateOnly();
    for (std::thread& host : hosts) host.join();
    // Answers that came in after the last frame of the loop are still waiting; two more frames
    // deal with them before the result is checked.
    updateOnly(2);
    EXPECT_EQ(screen->player->health, 100);
    EXPECT_NE(findNodeShowing("resume button.png"), nullptr);
    EXPECT_EQ(callsOf("showBanner").size(), 1u);  // the revive's pause ran once
    // Lost answers are as harmless: the pause menu is the only thing the revive opened.
    std::thread([] { Java_com_app_manager_AndroidManager_gameOver(nullptr, nullptr); }).join();
    updateOnly(60);
    EXPECT_FALSE(director().isInTransition());
}

TEST_F(PlaySceneTest, AHostReportCountsOnlyWhileAVideoIsAwaited) {
    dieAndAskForVideo();
    Java_com_app_manager_AndroidManager_videoComplete(nullptr, nullptr);
    tapAt(buttonCentre("resume button.png"));
    // Any value other than the full 100 will do: a second revive would fill the health up again
    // and be noticed.
    screen->player->health = 50;
    // A duplicated report, long after: it must not revive again nor freeze the fight.
    Java_com_app_manager_AndroidManager_videoComplete(nullptr, nullptr);
    Java_com_app_manager_AndroidManager_gameOver(nullptr, nullptr);
    updateOnly(60);
    EXPECT_EQ(screen->player->health, 50);
    EXPECT_EQ(findNodeShowing("resume button.png"), nullptr);
    EXPECT_TRUE(screen->isInputEnabled);
    EXPECT_TRUE(screen->mainBar->isPlaying);
    EXPECT_FALSE(director().isInTransition());
}

TEST_F(PlaySceneTest, ALostVideoEndsTheRunOnce) {
    dieAndAskForVideo();
    Java_com_app_manager_AndroidManager_gameOver(nullptr, nullptr);
    // One sound from the hero's fall and one from the lost video. The reports that follow must not
    // add a third.
    EXPECT_EQ(effects("sounds/loose.mp3"), 2);
    Java_com_app_manager_AndroidManager_gameOver(nullptr, nullptr);
    // The first report has settled the matter, so even the opposite answer is ignored and the hero
    // stays down.
    Java_com_app_manager_AndroidManager_videoComplete(nullptr, nullptr);
    EXPECT_EQ(effects("sounds/loose.mp3"), 2);
    EXPECT_EQ(screen->player->health, 0);
    updateOnly(30);
    EXPECT_TRUE(director().isInTransition());
}

TEST_F(PlaySceneTest, AReportAfterTheScreenIsGoneReachesNobody) {
    dieAndAskForVideo();
    engine::WeakRef<PlayScene> watch(screen);
    director().replaceScene(engine::Scene::create());
    // The scene change is about to destroy the screen, so the fixture's pointer is cleared and
    // only the weak reference is used to watch it go.
    screen = nullptr;
    updateOnly(3);
    ASSERT_EQ(watch.get(), nullptr);
    // The screen must take itself out of the global pointer when it is destroyed, because host
    // reports find the screen through it.
    EXPECT_EQ(mPlayScene, nullptr);
    Java_com_app_manager_AndroidManager_videoComplete(nullptr, nullptr);  // must not touch it
}

TEST_F(PlaySceneTest, OneBatchOfTouchesCannotWinTwice) {
    MainBar& bar = quietBar();
    screen->enemy->health = 1;
    // Both cards lie under the picker, so each of the two touches could land a blow. The first
    // takes the enemy's single point; a second one judged after that would win the same fight
    // again.
    putPlayerCard(YELLOW_SMALL, pickerX());
    putPlayerCard(YELLOW_BIG, pickerX());
    engine::Touch first(0, {300, 500});
    engine::Touch second(1, {400, 500});
    screen->onTouchesBegan({&first, &second});
    EXPECT_EQ(bar.playerCards.size(), 1u);  // the second touch was not judged
    // The board takes 60 frames after the win; a second win would have put up its own board by
    // now.
    updateOnly(61);
    EXPECT_EQ(childrenOf<RewardDialog>().size(), 1u);
}

TEST_F(PlaySceneTest, AStrikeDoesNotStopTheRestOfItsBatch) {
    MainBar& bar = quietBar();
    putPlayerCard(GREEN, pickerX());
    strikeAndTapTheBarInOneBatch();
    EXPECT_TRUE(bar.playerCards.empty());  // judged by the bar after the strike began
    // The strike emptied the gauge from 5 to 0, and the green card judged after it counts 1. The
    // opposite order would have ended at 0.
    EXPECT_EQ(screen->comboBar->comboCount, 1);
}

TEST_F(PlaySceneTest, AStrikeLandingAfterItsBatchWonTheFightStrikesNobody) {
    MainBar& bar = quietBar();
    Enemy* beaten = screen->enemy;
    beaten->health = 1;
    putPlayerCard(YELLOW_SMALL, pickerX());
    strikeAndTapTheBarInOneBatch();  // the strike flies, the card kills
    ASSERT_EQ(beaten->health, 0);
    const float standing = beaten->getPositionY();
    size_t mostBoards = 0;
    // The highest number of boards over the whole stretch is kept, so a second board would be
    // noticed even if it had gone again by the end.
    for (int i = 0; i < 120; ++i) {  // past the strike's impact and end
        updateOnly();
        mostBoards = std::max(mostBoards, childrenOf<RewardDialog>().size());
    }
    EXPECT_EQ(mostBoards, 1u);
    // A fall lowers the enemy by 25 points; a strike that hit the beaten enemy again would start
    // another and lower it further.
    EXPECT_FLOAT_EQ(beaten->getPositionY(), standing - 25);  // died once
    EXPECT_FALSE(screen->isInputEnabled);
    EXPECT_FALSE(bar.isPlaying);

    const std::vector<engine::ImageButton*> buttons = rewardButtonsBottomUp();
    ASSERT_EQ(buttons.size(), 3u);
    const engine::Rect first = buttons.front()->getWorldBoundingBox();
    tap(first.midX(), first.midY());
    EXPECT_EQ(screen->level, 2);
    for (int i = 0; i < 300 && !screen->tapToFightLabel; ++i) updateOnly();
    EXPECT_TRUE(childrenOf<RewardDialog>().empty());  // nothing left over the next fight
    // 58 is the full health of the second challenge's enemy, so nothing of the late strike has
    // reached it.
    EXPECT_EQ(screen->enemy->health, 58);
    EXPECT_TRUE(screen->isInputEnabled);
}

TEST_F(PlaySceneTest, AStrikeLandingAfterItsBatchFelledTheHeroStrikesNobody) {
    MainBar& bar = quietBar();
    // The strike is worth 5 x 5 = 25, so an enemy at 10 would be beaten if it still landed. Both
    // the unchanged health and the absent reward board show that it did not.
    screen->enemy->health = 10;  // the strike's 25 would kill
    screen->player->health = 1;
    strikeAndTapTheBarInOneBatch();  // the strike flies, the miss fells the hero
    ASSERT_EQ(screen->player->health, 0);
    updateOnly(120);  // past the strike's impact and end
    EXPECT_EQ(screen->enemy->health, 10);
    EXPECT_FALSE(screen->isInputEnabled);
    EXPECT_TRUE(childrenOf<RewardDialog>().empty());
    EXPECT_EQ(childrenOf<ReviveDialog>().size(), 1u);
    EXPECT_FALSE(bar.isPlaying);

    tapAt(buttonCentre("revive button.png"));
    Java_com_app_manager_AndroidManager_videoComplete(nullptr, nullptr);
    tapAt(buttonCentre("resume button.png"));
    EXPECT_TRUE(screen->isInputEnabled);
    EXPECT_TRUE(bar.isPlaying);  // the same fight goes on
    // Level 1 and the enemy's 10 health show that the revive resumes this fight instead of
    // starting another.
    EXPECT_EQ(screen->level, 1);
    EXPECT_EQ(screen->enemy->health, 10);
}

TEST_F(PlaySceneTest, EachRewardButtonHandsOverTheRewardItShows) {
    // Finds the expected outcome by the picture on the button. What the player sees is thus the
    // measure, not the button's place or its tag.
    auto promiseOf = [&](const std::string& picture) -> const RewardOutcome* {
        for (const RewardOutcome& promise : kRewardOutcomes)
            if (picture == promise.picture) return &promise;
        return nullptr;
    };
    buildRun();
    Player& hero = *screen->player;
    for (int button = 0; button < 3; ++button) {
        // Which rewards a board offers varies, so each of the three places is pressed on eight
        // boards, 24 in all.
        for (int board = 0; board < 8; ++board) {
            // The hero is kept from board to board, so the numbers are put back to the values from
            // which the table's outcomes were worked out.
            hero.minDamage = 2;
            hero.maxDamage = 5;
            hero.health = 40;
            hero.maxHealth = 100;
            screen->comboPower = 5;
            // The press guard is global and still set from the board before; without this the new
            // board would ignore its first press.
            isRewardDialogClicked = false;
            // The run-ins that the earlier boards started would open fights (and clear the
            // press guard) under the later ones.
            screen->stopAllActions();
            auto dialog = engine::makeRef<RewardDialog>();
            dialog->setPosition(568, 320);
            screen->addChild(dialog, 100);
            const std::vector<engine::ImageButton*> buttons = rewardButtonsBottomUp();
            ASSERT_EQ(buttons.size(), 3u);
            std::set<std::string> shown;
            for (engine::ImageButton* b : buttons) shown.insert(b->normalImage()->shownFrameName());
            EXPECT_EQ(shown.size(), 3u) << "the three options are not different";

            const std::string picture = buttons[button]->normalImage()->shownFrameName();
            const RewardOutcome* promise = promiseOf(picture);
            ASSERT_NE(promise, nullptr) << picture;
            const int level = screen->level;
            const engine::Rect box = buttons[button]->getWorldBoundingBox();
            tap(box.midX(), box.midY());
            EXPECT_EQ(screen->level, level + 1) << "button " << button + 1;
            EXPECT_EQ(hero.minDamage, promise->minDamage)
                << "button " << button + 1 << " shows " << picture;
            EXPECT_EQ(hero.maxDamage, promise->maxDamage)
                << "button " << button + 1 << " shows " << picture;
            EXPECT_EQ(hero.health, promise->health)
                << "button " << button + 1 << " shows " << picture;
            EXPECT_EQ(hero.maxHealth, promise->maxHealth)
                << "button " << button + 1 << " shows " << picture;
            EXPECT_EQ(screen->comboPower, promise->power)
                << "button " << button + 1 << " shows " << picture;

            // The second button's place is measured right after the first press, before the board
            // has moved, and corrected for the slide when it is tapped.
            const engine::Rect other = buttons[(button + 1) % 3]->getWorldBoundingBox();
            updateOnly(5);
            // The board slides down 640 points in 30 frames, so after 5 frames its buttons are
            // about 107 points lower.
            tap(other.midX(), other.midY() - 5 * 640.0f / 30);  // chases it as it slides
            tap(box.midX(), box.midY());
            EXPECT_EQ(screen->level, level + 1) << "a second press counted";
            engine::WeakRef<RewardDialog> gone(dialog.get());
            // The test's own reference would keep the board alive, so it is given up before
            // checking that the slide's end destroys it.
            dialog = nullptr;
            updateOnly(30);
            EXPECT_EQ(gone.get(), nullptr) << "the board outlived its slide";
        }
    }
}

TEST_F(PlaySceneTest, PauseFreezesTheFightAndResumeContinuesIt) {
    openFight();
    MainBar& bar = *screen->mainBar;
    bar.specialCardChance = -10;  // only the regular red cards (the start made it 10)
    updateOnly(99);
    // Only the gauge's target is lowered, not the hero's health. The gauge now has a slide ahead
    // of it that must go on during the pause.
    screen->playerHealthBar->currentValue = 40;
    pressPause();
    EXPECT_TRUE(onScreen(screen->hoverBG.get()));
    EXPECT_EQ(screen->hoverBG->getLocalZOrder(), 200);
    ASSERT_NE(screen->pauseMenu, nullptr);
    EXPECT_EQ(screen->pauseMenu->getLocalZOrder(), 250);
    EXPECT_GT(buttonCentre("resume button.png").y, 320);
    EXPECT_LT(buttonCentre("quit button.png").y, 320);
    EXPECT_EQ(callsOf("showBanner").size(), 1u);
    EXPECT_EQ(effects("sounds/click.mp3"), 1);
    // Each of these has its timers halted separately. The gauges are not among them because they
    // are meant to finish their slide.
    for (engine::Node* node :
         {static_cast<engine::Node*>(screen), static_cast<engine::Node*>(screen->player),
          static_cast<engine::Node*>(screen->enemy), static_cast<engine::Node*>(screen->comboBar),
          static_cast<engine::Node*>(&bar)})
        EXPECT_TRUE(node->isPaused()) << node->className();

    const float picker = pickerX();
    const std::string heroFrame = screen->player->shownFrameName();
    const float gaugeBefore = screen->playerHealthBar->displayedValue;
    for (int i = 0; i < 300; ++i) {
        // Checked after each single frame because a new red card can be recognised only before it
        // has begun to grow.
        updateOnly();
        ASSERT_FALSE(redCardArrived(bar));
    }
    EXPECT_FLOAT_EQ(pickerX(), picker);
    EXPECT_EQ(screen->player->shownFrameName(), heroFrame);
    EXPECT_FLOAT_EQ(screen->playerHealthBar->displayedValue, 40);  // finished its slide
    // Confirms that the gauge still stood above 40 when the pause began; otherwise the check
    // before this would prove nothing.
    EXPECT_GT(gaugeBefore, 40);
    const int heroHealth = screen->player->health;
    tap(300, 500);  // on an empty stretch: a miss, were taps not ignored
    EXPECT_EQ(screen->player->health, heroHealth);

    tapAt(buttonCentre("resume button.png"));
    EXPECT_EQ(screen->hoverBG->getParent(), nullptr);
    EXPECT_EQ(screen->pauseMenu, nullptr);
    EXPECT_EQ(findNodeShowing("resume button.png"), nullptr);
    // The first call came when the screen was built, the second takes away the banner the pause
    // put up.
    EXPECT_EQ(callsOf("hideBanner").size(), 2u);
    EXPECT_EQ(effects("sounds/click.mp3"), 2);
    EXPECT_TRUE(screen->isInputEnabled);
    int arrival = 0;
    for (int frame = 1; frame <= 160 && !arrival; ++frame) {
        updateOnly();
        if (redCardArrived(bar)) arrival = frame;
    }
    // 99 running frames before the pause; the resume press's frame runs the timers again.
    EXPECT_EQ(arrival, 240 - 99 - 1);
}

TEST_F(PlaySceneTest, PauseIsRefusedOutsideTheFight) {
    buildRun();
    pressPause();  // run-in
    finishRunIn();
    pressPause();  // "TAP TO FIGHT!"
    tap(300, 500);
    // The third moment is a strike in flight: the fight is open, but input is off until the strike
    // has ended. The two checks at the end cover all three presses.
    screen->comboBar->comboCount = 5;
    screen->activeCombo();
    pressPause();  // the combo strike
    EXPECT_EQ(findNodeShowing("resume button.png"), nullptr);
    EXPECT_EQ(effects("sounds/click.mp3"), 0);
}

TEST_F(PlaySceneTest, QuitLeadsHomeAndRecordsNothing) {
    openFight();
    pressPause();
    // The screen already reported a score when its challenge began. Clearing the record leaves
    // only what quitting itself sends.
    hostTable().clearCalls();
    tapAt(buttonCentre("quit button.png"));
    EXPECT_EQ(effects("sounds/click.mp3"), 2);
    stepUntilIdle();
    ASSERT_FALSE(director().getRunningScene()->getChildren().empty());
    EXPECT_NE(dynamic_cast<SplashScene*>(director().getRunningScene()->getChildren().front().get()),
              nullptr);
    EXPECT_TRUE(callsOf("updateTopScoreLeaderboard").empty());
    // The highest combo is handed to the session when a run ends in defeat; quitting must leave it
    // at 0.
    EXPECT_EQ(SessionData::getInstance()->highestCombo, 0);
}

TEST_F(PlaySceneTest, TheSceneDumpNamesTheFightFields) {
    openFight();
    const std::string dump = engine::SceneDump::dumpRunningScene(director());
    // Searches the text for names only, not values, so the numbers of the fight may change. A
    // field that drops out of the dump is named in the failure.
    for (const char* field :
         {"\"level\"",       "\"comboPower\"",        "\"highestCombo\"",
          "\"isRunningIn\"", "\"isFightStarted\"",    "\"isInputEnabled\"",
          "\"bossHealth\"",  "\"pickerSpeed\"",       "\"specialCardChance\"",
          "\"pickerX\"",     "\"pickerTag\"",         "\"cardType\"",
          "\"comboCount\"",  "\"displayedCount\"",    "\"displayedValue\"",
          "\"isRunning\"",   "\"nameIndex\"",         "\"maxHealth\"",
          "\"isBoss\"",      "\"class\":\"MainBar\"", "\"class\":\"PlayScene\""})
        EXPECT_NE(dump.find(field), std::string::npos) << field;
}

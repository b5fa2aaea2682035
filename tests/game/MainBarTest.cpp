// The timing bar under a real play screen: which card a tap judges, what the bar reports,
// the picker's speed and sweep, and the flow of cards through a challenge.
#include <gtest/gtest.h>

#include <vector>

#include "FightTest.h"
#include "game/ComboBar.h"
#include "game/Enemy.h"
#include "game/MainBar.h"
#include "game/Player.h"

namespace {

// Frames after which a card still squeezing out has left the bar.
constexpr int kExitFrames = 8;

// Looks among the direct children only and compares addresses without reading the card, so it can
// be asked about a card that has already been released.
bool hasChild(const engine::Node& parent, const engine::Node* child) {
    for (const auto& c : parent.getChildren())
        if (c.get() == child) return true;
    return false;
}

// The same question for the bar's card lists. A card leaves its list as soon as it is judged but
// stays a child of the bar while it squeezes out, so the two helpers can give different answers.
template <class Card>
bool inList(const std::vector<engine::RefPtr<Card>>& cards, const Card* card) {
    for (const auto& c : cards)
        if (c.get() == card) return true;
    return false;
}

}  // namespace

// Tests place cards at chosen points of a quiet bar and then either call handleTouch(),
// updateEnemyCard() or updateController() directly, to measure a single step, or let whole frames
// pass with updateOnly(). reportOf() runs one such act and tells what the bar reported for it.
class MainBarTest : public FightTest {};

TEST_F(MainBarTest, EnemyCardIsJudgedBeforeAPlayerCard) {
    MainBar& bar = quietBar();
    PlayerCard* player = putPlayerCard(GREEN, pickerX());
    EnemyCard* enemy = putEnemyCard(RED_NORMAL, pickerX());
    // A judged green card would report a double attack, so Block shows that the red card took the
    // tap. The green one has to stay listed and active for a later tap.
    EXPECT_EQ(reportOf([&] { bar.handleTouch(); }), Report::Block);
    EXPECT_FALSE(inList(bar.enemyCards, enemy));
    EXPECT_TRUE(inList(bar.playerCards, player));
    EXPECT_TRUE(player->isActive);
}

TEST_F(MainBarTest, TheNewestCardUnderThePickerIsJudged) {
    MainBar& bar = quietBar();
    EnemyCard* older = putEnemyCard(RED_NORMAL, pickerX() - 5);
    // Both cards are five points from the picker, so the distance cannot decide between them.
    EnemyCard* newer = putEnemyCard(RED_SKULL, pickerX() + 5);
    bar.handleTouch();
    EXPECT_TRUE(inList(bar.enemyCards, older));
    EXPECT_FALSE(inList(bar.enemyCards, newer));

    // Among player cards the report shows which one: green is a double attack.
    putPlayerCard(YELLOW_SMALL, pickerX());
    putPlayerCard(GREEN, pickerX());
    // The older red card still lies under the picker and would be judged before any player card,
    // so it is taken off the bar and out of the list.
    bar.enemyCards.front()->removeFromParent();
    bar.enemyCards.clear();
    EXPECT_EQ(reportOf([&] { bar.handleTouch(); }), Report::DoubleAttack);
    EXPECT_EQ(reportOf([&] { bar.handleTouch(); }), Report::Attack);
}

TEST_F(MainBarTest, ACardStillGrowingInIsPassedOver) {
    MainBar& bar = quietBar();
    // The last argument leaves the card growing in, so it is not active yet although it lies right
    // under the picker.
    EnemyCard* growing = putEnemyCard(RED_NORMAL, pickerX(), false);
    bar.pickerSpeed = 9.2f;
    EXPECT_EQ(reportOf([&] { bar.handleTouch(); }), Report::Hit);  // a miss: hit with tag 3
    EXPECT_FLOAT_EQ(bar.pickerSpeed, 5.0f);
    EXPECT_TRUE(inList(bar.enemyCards, growing));
}

TEST_F(MainBarTest, AnIntactShieldCracksFirstAndReportsNothing) {
    MainBar& bar = quietBar();
    EnemyCard* shield = putEnemyCard(RED_SHIELD, pickerX());
    EXPECT_EQ(reportOf([&] { bar.handleTouch(); }), Report::None);
    EXPECT_EQ(shield->shownFrameName(), "red card shield cracked.png");
    EXPECT_TRUE(inList(bar.enemyCards, shield));
    // The crack counts as a judged tap: the speed rises by 0.7 from 5.0, where a miss would have
    // left it at 5.0.
    EXPECT_FLOAT_EQ(bar.pickerSpeed, 5.7f);
    EXPECT_EQ(reportOf([&] { bar.handleTouch(); }), Report::Block);
    EXPECT_FALSE(inList(bar.enemyCards, shield));
}

TEST_F(MainBarTest, ABombClearsActiveCardsWithinReachAndBlocks) {
    MainBar& bar = quietBar();
    // A bomb reaches 180 points to either side, so each side has one card exactly at the limit and
    // one a point beyond it.
    const float b = pickerX();
    EnemyCard* nearEnemy = putEnemyCard(RED_SHIELD, b + 180);  // cleared whole, shield or not
    EnemyCard* farEnemy = putEnemyCard(RED_NORMAL, b - 181);
    PlayerCard* nearPlayer = putPlayerCard(YELLOW_BIG, b - 180);
    PlayerCard* alsoNear = putPlayerCard(GREEN, b + 100);
    PlayerCard* farPlayer = putPlayerCard(YELLOW_SMALL, b + 181);
    // Ten points from the bomb, so only its being inactive can spare it.
    PlayerCard* growing = putPlayerCard(YELLOW_SMALL, b + 10, false);
    EnemyCard* bomb = putEnemyCard(RED_BOMB, b);

    EXPECT_EQ(reportOf([&] { bar.handleTouch(); }), Report::Block);
    EXPECT_EQ(bar.enemyCards.size(), 1u);
    EXPECT_TRUE(inList(bar.enemyCards, farEnemy));
    EXPECT_FALSE(inList(bar.enemyCards, bomb));
    EXPECT_FALSE(inList(bar.playerCards, nearPlayer));
    EXPECT_FALSE(inList(bar.playerCards, alsoNear));
    EXPECT_TRUE(inList(bar.playerCards, farPlayer));
    EXPECT_TRUE(inList(bar.playerCards, growing));
    // Read before any frame passes: the card has left the list but is still the bar's child. After
    // the frames below it may be gone, and only its address is used.
    EXPECT_FALSE(nearEnemy->isActive);

    updateOnly(kExitFrames);
    EXPECT_FALSE(hasChild(bar, nearEnemy));
    EXPECT_FALSE(hasChild(bar, nearPlayer));

    // Each cleared player card comes back after its own delay of 0.7 to 1.5 s.
    EXPECT_EQ(bar.getNumberOfRunningActions(), 2u);
    // The shortest delay is 42 frames and the longest 90. After 8 + 33 = 41 frames only the far
    // and the growing card are listed; after 49 more, 90 in all, both cleared ones are back. Red
    // cards get no replacement.
    updateOnly(42 - kExitFrames - 1);
    EXPECT_EQ(bar.playerCards.size(), 2u);
    updateOnly(90 - 42 + 1);
    EXPECT_EQ(bar.playerCards.size(), 4u);
}

TEST_F(MainBarTest, AMissResetsTheSpeedAndIsAHitWithTagThree) {
    MainBar& bar = quietBar();
    putPlayerCard(GREEN, pickerX() + 300);
    bar.pickerSpeed = 12.0f;
    EXPECT_EQ(reportOf([&] { bar.handleTouch(); }), Report::Hit);
    EXPECT_FLOAT_EQ(bar.pickerSpeed, 5.0f);
}

TEST_F(MainBarTest, SpeedRisesBySevenTenthsUpToFifteenAndAHalf) {
    MainBar& bar = quietBar();
    // An ordinary step, a step that lands exactly on the limit (14.8 + 0.7 = 15.5), and a tap at
    // the limit, which adds nothing.
    const std::pair<float, float> cases[] = {{5.0f, 5.7f}, {14.8f, 15.5f}, {15.5f, 15.5f}};
    for (const auto& [before, after] : cases) {
        // The judged card leaves the bar, so each round needs a new one.
        putPlayerCard(YELLOW_SMALL, pickerX());
        bar.pickerSpeed = before;
        bar.handleTouch();
        EXPECT_FLOAT_EQ(bar.pickerSpeed, after) << before;
    }
}

TEST_F(MainBarTest, PickerTurnsOnTheFrameThatOvershoots) {
    MainBar& bar = quietBar();
    const float right = bar.getContentSize().width - 35;
    // Set by hand rather than by a challenge start, so the picker moves but no cards are added and
    // no timers run.
    bar.isPlaying = true;
    bar.picker->setTag(2);
    bar.picker->setPositionX(right - 1);
    bar.updateController(0);
    // A step of five from right - 1 would end four points past the margin. The picker is put on
    // the margin and its tag turned from 2 (rightward) to 1 (leftward) in the same update.
    EXPECT_FLOAT_EQ(pickerX(), right);
    EXPECT_EQ(bar.picker->getTag(), 1);
    bar.updateController(0);
    EXPECT_FLOAT_EQ(pickerX(), right - 5);

    bar.picker->setPositionX(36);
    bar.updateController(0);
    // 36 - 5 = 31 lies past the left margin, so the picker is put on 35 and turned.
    EXPECT_FLOAT_EQ(pickerX(), 35);
    EXPECT_EQ(bar.picker->getTag(), 2);
}

TEST_F(MainBarTest, ChallengeFlowAtSixtyFramesPerSecond) {
    MainBar& bar = quietBar();
    putPlayerCard(GREEN, 200);
    putPlayerCard(GREEN, 400);
    bar.specialCardChance = -10;  // the start raises it to 0: only normal red cards
    bar.startNewChallenge();
    // Two of the five places were taken, so the start added three cards and kept the others.
    EXPECT_EQ(bar.playerCards.size(), 5u);
    EXPECT_TRUE(bar.isPlaying);

    std::vector<int> arrivals;
    // The first red card comes after 240 frames and the next ones every 180. The loop runs just
    // past the fourth, at 780, and ends well before a fifth would be due at 960.
    for (int frame = 1; frame <= 790; ++frame) {
        updateOnly();
        if (redCardArrived(bar)) arrivals.push_back(frame);
    }
    EXPECT_EQ(arrivals, (std::vector<int>{240, 420, 600, 780}));
    for (const auto& card : bar.enemyCards) EXPECT_EQ(card->cardType, RED_NORMAL);
}

TEST_F(MainBarTest, AChallengeStartTopsThePlayerCardsUpToFive) {
    MainBar& bar = quietBar();
    for (float x : {150.f, 250.f, 350.f, 450.f, 550.f}) putPlayerCard(YELLOW_SMALL, x);
    bar.startNewChallenge();
    EXPECT_EQ(bar.playerCards.size(), 5u);
    // Ten points more at each challenge start of the run (the opening fight was the first),
    // up to a hundred from the tenth on.
    EXPECT_EQ(bar.specialCardChance, 20);
    // The third start gives 30 and the tenth 100; the eleventh must not go beyond that.
    for (int challenge = 3; challenge <= 11; ++challenge) {
        bar.stopChallenge();
        bar.startNewChallenge();
    }
    EXPECT_EQ(bar.specialCardChance, 100);
}

TEST_F(MainBarTest, RollsGiveTheKindsOfTheCardTables) {
    // Each band is tried at both ends: green 1 to 19, big yellow 20 to 50, small yellow 51 to 100.
    const std::pair<int, PLAYER_CARD> playerRolls[] = {{1, GREEN},         {19, GREEN},
                                                       {20, YELLOW_BIG},   {50, YELLOW_BIG},
                                                       {51, YELLOW_SMALL}, {100, YELLOW_SMALL}};
    for (const auto& [roll, kind] : playerRolls)
        EXPECT_EQ(MainBar::playerCardKindForRoll(roll), kind) << roll;

    // One roll with the kind it gives an unchained and a chained card. The columns differ only in
    // the lowest band, where a chained card is a bomb instead of a fast card.
    struct Special {
        int roll;
        ENEMY_CARD unchained;
        ENEMY_CARD chained;
    };
    const Special specials[] = {{1, RED_FAST, RED_BOMB},      {50, RED_FAST, RED_BOMB},
                                {51, RED_BOMB, RED_BOMB},     {80, RED_BOMB, RED_BOMB},
                                {81, RED_SHIELD, RED_SHIELD}, {100, RED_SHIELD, RED_SHIELD}};
    for (const Special& s : specials) {
        EXPECT_EQ(MainBar::specialCardKindForRoll(s.roll, false), s.unchained) << s.roll;
        EXPECT_EQ(MainBar::specialCardKindForRoll(s.roll, true), s.chained) << s.roll;
    }
    EXPECT_EQ(MainBar::bossChainedKindForRoll(20), RED_SKULL);
    EXPECT_EQ(MainBar::bossChainedKindForRoll(21), RED_BOMB);
}

TEST_F(MainBarTest, SpecialCardsFollowByTheirChances) {
    MainBar& bar = quietBar();
    // A card that is to follow waits as a running action on the bar, so the actions left after the
    // calls count the follow-ups. Older actions are dropped first, and no frame passes in between,
    // so none can finish before it is counted.
    auto scheduledAfter = [&](int times, const std::function<void()>& add) {
        bar.stopAllActions();
        for (int i = 0; i < times; ++i) add();
        return static_cast<int>(bar.getNumberOfRunningActions());
    };
    bar.specialCardChance = 0;
    EXPECT_EQ(scheduledAfter(200, [&] { bar.addNormalRedCard(); }), 0);
    bar.specialCardChance = 100;
    EXPECT_EQ(scheduledAfter(200, [&] { bar.addNormalRedCard(); }), 200);
    bar.specialCardChance = 10;
    // A chance of 10 in 100 over 1000 cards gives about 100 follow-ups, with a spread of about
    // 9.5. The margin of 35 is more than three times that, so a fair draw hardly ever fails here.
    EXPECT_NEAR(scheduledAfter(1000, [&] { bar.addNormalRedCard(); }), 100, 35);
    EXPECT_NEAR(scheduledAfter(1000, [&] { bar.addSpecialRedCard(false); }), 200, 50);
    // A chained card never schedules another one, which keeps a chain from going on by itself.
    EXPECT_EQ(scheduledAfter(200, [&] { bar.addSpecialRedCard(true); }), 0);
}

TEST_F(MainBarTest, SkullCardsComeOnlyChainedAgainstABoss) {
    MainBar& bar = quietBar();
    // The list is emptied first, so only this round's cards are counted. No frames pass, so none
    // can run out.
    auto skullsIn = [&](int chainedCards) {
        bar.enemyCards.clear();
        for (int i = 0; i < chainedCards; ++i) bar.addSpecialRedCard(true);
        int skulls = 0;
        for (const auto& card : bar.enemyCards) skulls += card->cardType == RED_SKULL;
        return skulls;
    };
    EXPECT_EQ(skullsIn(500), 0);
    screen->enemy->isBoss = true;
    // This fits the tables: 80 of 100 chained rolls give a bomb, and if a fifth of those become
    // skulls, 16 in 100 cards are skulls.
    EXPECT_NEAR(skullsIn(1000), 160, 45);
}

TEST_F(MainBarTest, OneCardRunsOutPerFrameAndTheOnesAfterItWait) {
    MainBar& bar = quietBar();
    bar.isPlaying = true;
    EnemyCard* first = putEnemyCard(RED_NORMAL, 0);
    // A card runs out when its left edge reaches the margin of 35, that is, when its centre comes
    // to half its width + 35. A normal card moves three points an update, so from two points
    // before that the first update takes it out.
    const float edge = first->getBoundingBox().size.width / 2 + 35;
    first->setPositionX(edge + 2);
    EnemyCard* second = putEnemyCard(RED_SKULL, 0);
    const float secondEdge = second->getBoundingBox().size.width / 2 + 35;
    second->setPositionX(secondEdge + 2.5f);
    EnemyCard* behind = putEnemyCard(RED_NORMAL, 600);

    EXPECT_EQ(reportOf([&] { bar.updateEnemyCard(0); }), Report::Hit);
    EXPECT_FALSE(inList(bar.enemyCards, first));
    // The run-out ended the update before the later cards were moved, so the skull card still has
    // its 2.5 points and goes out in the next update, once more holding up the card behind it.
    EXPECT_FLOAT_EQ(second->getPositionX(), secondEdge + 2.5f);
    EXPECT_EQ(reportOf([&] { bar.updateEnemyCard(0); }), Report::DoubleHit);  // skull, tag 6
    EXPECT_FLOAT_EQ(behind->getPositionX(), 600);
    bar.updateEnemyCard(0);
    EXPECT_FLOAT_EQ(behind->getPositionX(), 597);
}

TEST_F(MainBarTest, AnUncrackedShieldCracksAtTheEndAndRunsOutNextFrame) {
    MainBar& bar = quietBar();
    bar.isPlaying = true;
    EnemyCard* shield = putEnemyCard(RED_SHIELD, 0);
    const float edge = shield->getBoundingBox().size.width / 2 + 35;
    shield->setPositionX(edge + 1);
    EnemyCard* behind = putEnemyCard(RED_NORMAL, 600);
    // The three-point step would take the shield out, but it only cracks and stays listed. That
    // uses up the update too, so the card behind waits.
    EXPECT_EQ(reportOf([&] { bar.updateEnemyCard(0); }), Report::None);
    EXPECT_TRUE(shield->isShieldBroken);
    EXPECT_FLOAT_EQ(behind->getPositionX(), 600);
    EXPECT_EQ(reportOf([&] { bar.updateEnemyCard(0); }), Report::Hit);
    EXPECT_FALSE(inList(bar.enemyCards, shield));
}

TEST_F(MainBarTest, ABombThatRunsOutClearsNothing) {
    MainBar& bar = quietBar();
    bar.isPlaying = true;
    EnemyCard* bomb = putEnemyCard(RED_BOMB, 0);
    bomb->setPositionX(bomb->getBoundingBox().size.width / 2 + 36);
    // Fifty points away, well within the 180 that a tapped bomb clears.
    PlayerCard* neighbour = putPlayerCard(YELLOW_SMALL, bomb->getPositionX() + 50);
    EXPECT_EQ(reportOf([&] { bar.updateEnemyCard(0); }), Report::Hit);
    EXPECT_TRUE(inList(bar.playerCards, neighbour));
}

TEST_F(MainBarTest, AFastCardsSixtiethStepIsSixPoints) {
    MainBar& bar = quietBar();
    bar.isPlaying = true;
    // The sixty growing steps add up to about 271 points, so the card starts near the right end to
    // be still on the bar after the last one.
    EnemyCard* fast = putEnemyCard(RED_FAST, bar.getContentSize().width - 60);
    float expected = 3.0f;
    float before = 0;
    for (int i = 1; i <= 60; ++i) {
        // Summed step by step like the card's own speed, because a single multiplication could
        // round differently and the comparison below is exact.
        expected += 0.05f;
        before = fast->getPositionX();
        bar.updateEnemyCard(0);
    }
    EXPECT_EQ(fast->speed, expected);  // the 0.05 steps summed in single precision
    EXPECT_NEAR(expected, 6.0f, 1e-4);
    EXPECT_NEAR(before - fast->getPositionX(), 6.0f, 1e-3);
    EXPECT_TRUE(inList(bar.enemyCards, fast));
}

TEST_F(MainBarTest, NothingMovesOrArrivesWhilePausedAndTimersContinueAfter) {
    MainBar& bar = quietBar();
    bar.specialCardChance = -10;
    bar.startNewChallenge();
    updateOnly(100);
    bar.pauseChallenge();
    // Added after the pause began. A fast card gains 0.05 with every step, so a speed still at 3.0
    // shows that it was not updated even once.
    EnemyCard* card = putEnemyCard(RED_FAST, 500);
    const float picker = pickerX();
    for (int i = 0; i < 600; ++i) {
        updateOnly();
        ASSERT_FALSE(redCardArrived(bar)) << "a card arrived in paused frame " << i;
    }
    EXPECT_FLOAT_EQ(pickerX(), picker);
    EXPECT_FLOAT_EQ(card->getPositionX(), 500);
    EXPECT_FLOAT_EQ(card->speed, 3.0f);

    bar.resumeChallenge();
    int arrival = 0;
    // The limit of 160 turns a timer that never resumes into a failed comparison with 0 instead of
    // an endless loop.
    for (int frame = 1; frame <= 160 && !arrival; ++frame) {
        updateOnly();
        if (redCardArrived(bar)) arrival = frame;
    }
    EXPECT_EQ(arrival, 140);  // 240 frames of running time in all
}

TEST_F(MainBarTest, StoppingDropsEveryTimerAndEndsAPause) {
    MainBar& bar = quietBar();
    bar.startNewChallenge();
    updateOnly(20);  // the new player cards have grown in
    // The picker goes to the newest card, which is judged first even where others overlap it, so
    // the tap is certain to hit.
    bar.picker->setPositionX(bar.playerCards.back()->getPositionX());
    bar.handleTouch();  // judges a player card and schedules its replacement
    ASSERT_EQ(bar.playerCards.size(), 4u);
    updateOnly(30);  // the replacement is due 42 to 90 frames after the tap
    EnemyCard* red = putEnemyCard(RED_NORMAL, 600);
    bar.pauseChallenge();
    // Stopped out of a pause: the sleeping timers have to be dropped, not merely left asleep, and
    // the pause has to end or the next challenge would stand still.
    bar.stopChallenge();
    EXPECT_FALSE(bar.isPlaying);
    EXPECT_TRUE(bar.enemyCards.empty());
    EXPECT_EQ(bar.playerCards.size(), 4u);
    updateOnly(kExitFrames);
    EXPECT_FALSE(hasChild(bar, red));
    // 600 frames are well past the 90 of the latest replacement and the 240 of the first red card,
    // so a timer left over would show here.
    updateOnly(600);
    EXPECT_TRUE(bar.enemyCards.empty());
    EXPECT_EQ(bar.playerCards.size(), 4u);

    bar.specialCardChance = -10;
    bar.startNewChallenge();
    EXPECT_EQ(bar.playerCards.size(), 5u);
    int arrival = 0;
    for (int frame = 1; frame <= 260 && !arrival; ++frame) {
        updateOnly();
        if (redCardArrived(bar)) arrival = frame;
    }
    // The full 240 frames count from the new start, with nothing carried over from the stopped
    // challenge.
    EXPECT_EQ(arrival, 240);
}

TEST_F(MainBarTest, CardsArePlacedInsideTheMargins) {
    MainBar& bar = quietBar();
    const float width = bar.getContentSize().width;
    // The place is drawn at random, so it is tried forty times.
    for (int round = 0; round < 40; ++round) {
        bar.addPlayerCard();
        PlayerCard& card = *bar.playerCards.back();
        const float half = card.getContentSize().width / 2;
        EXPECT_GE(card.getPositionX(), static_cast<int>(half + 35));
        EXPECT_LE(card.getPositionX(), static_cast<int>(width - 35 - half));
        EXPECT_EQ(card.getPositionX(), static_cast<float>(static_cast<int>(card.getPositionX())));
        // The list still holds the card here, so it leaves the bar first and the list second;
        // after pop_back() the reference is no longer good. Without the removal the bar would be
        // full after five rounds and add nothing more.
        card.removeFromParent();
        bar.playerCards.pop_back();
    }
    bar.addNormalRedCard();
    const EnemyCard& red = *bar.enemyCards.back();
    // A red card starts with its right edge exactly on the margin.
    EXPECT_FLOAT_EQ(red.getPositionX(), width - 35 - red.getContentSize().width / 2);
    EXPECT_EQ(red.getLocalZOrder(), 5);
    EXPECT_EQ(bar.picker->getLocalZOrder(), 10);
}

TEST_F(MainBarTest, NoMoreThanFivePlayerCards) {
    MainBar& bar = quietBar();
    // The sixth to eighth calls must change nothing.
    for (int i = 0; i < 8; ++i) bar.addPlayerCard();
    EXPECT_EQ(bar.playerCards.size(), 5u);
}

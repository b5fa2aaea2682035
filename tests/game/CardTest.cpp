// Player and enemy cards: growing in, what each kind reports when tapped or run out, the
// squeeze out of the bar, and cards without a bar.
#include <gtest/gtest.h>

#include "FightTest.h"
#include "game/EnemyCard.h"
#include "game/MainBar.h"
#include "game/PlayerCard.h"

// Drives player and enemy cards through removeCard() and checks what becomes of them, on a real
// fight screen or with no bar at all. On the screen, quietBar() comes first, because the put
// helpers need the screen it builds and reportOf() needs its fixed damage numbers. A card is then
// removed with true for a tap or false for running out, and the effect is read from health and
// combo. Further updates let the squeeze finish and the card go.
class CardTest : public FightTest {};

// Uses the bar's own addPlayerCard(), since putPlayerCard() hands over a card that is already
// active. At 60 updates a second, 0.25 s is 15 updates: after 14 the card is still inactive, after
// one more it is active and full size.
TEST_F(CardTest, ACardCanBeJudgedAQuarterSecondAfterItIsPlaced) {
    MainBar& bar = quietBar();
    bar.addPlayerCard();
    PlayerCard& card = *bar.playerCards.back();
    EXPECT_EQ(card.getScaleY(), 0.0f);
    updateOnly(14);
    EXPECT_FALSE(card.isActive);
    updateOnly(1);
    EXPECT_TRUE(card.isActive);
    EXPECT_FLOAT_EQ(card.getScaleY(), 1.0f);
}

TEST_F(CardTest, EachKindReportsItsTag) {
    quietBar();
    const std::pair<PLAYER_CARD, Report> tapped[] = {{YELLOW_SMALL, Report::Attack},
                                                     {GREEN, Report::DoubleAttack},
                                                     {YELLOW_BIG, Report::Attack}};
    for (const auto& [kind, report] : tapped) {
        PlayerCard* card = putPlayerCard(kind, 300);
        EXPECT_EQ(reportOf([&] { card->removeCard(true); }), report) << kind;
    }
    // Run out, only the skull doubles the hit; a tap on any of them is a block.
    const std::pair<ENEMY_CARD, Report> ranOut[] = {{RED_NORMAL, Report::Hit},
                                                    {RED_FAST, Report::Hit},
                                                    {RED_BOMB, Report::Hit},
                                                    {RED_SKULL, Report::DoubleHit}};
    for (const auto& [kind, report] : ranOut) {
        EnemyCard* card = putEnemyCard(kind, 300);
        EXPECT_EQ(reportOf([&] { card->removeCard(false); }), report) << kind;
        // A second card is needed because the first was used up by running out.
        EnemyCard* tappedCard = putEnemyCard(kind, 300);
        EXPECT_EQ(reportOf([&] { tappedCard->removeCard(true); }), Report::Block) << kind;
    }
}

TEST_F(CardTest, RemovalWithoutATapReportsNothingAndTheCardLeavesTheBar) {
    MainBar& bar = quietBar();
    PlayerCard* player = putPlayerCard(GREEN, 300);
    // Watches without owning, so it turns null once the last owner lets go.
    engine::WeakRef<PlayerCard> watch(player);
    EXPECT_EQ(reportOf([&] { player->removeCard(false); }), Report::None);
    // The card leaves the list at once but stays a child of the bar for the squeeze, which is why
    // `player` can still be read below. It is there after 7 updates and gone after 8.
    EXPECT_TRUE(bar.playerCards.empty());
    EXPECT_FALSE(player->isActive);
    updateOnly(7);
    EXPECT_EQ(player->getParent(), &bar);  // still squeezing out
    updateOnly(1);
    EXPECT_EQ(watch.get(), nullptr);  // detached and destroyed
}

TEST_F(CardTest, ATappedEnemyCardLeavesItsListAndTheBar) {
    MainBar& bar = quietBar();
    EnemyCard* card = putEnemyCard(RED_FAST, 300);
    engine::WeakRef<EnemyCard> watch(card);
    card->removeCard(true);
    EXPECT_TRUE(bar.enemyCards.empty());
    updateOnly(8);
    EXPECT_EQ(watch.get(), nullptr);
}

TEST_F(CardTest, CardsWithoutABar) {
    auto shield = engine::makeRef<EnemyCard>(RED_SHIELD);
    EXPECT_EQ(shield->getTag(), 7);
    EXPECT_FLOAT_EQ(shield->speed, 2.0f);
    shield->removeCard(true);  // a shield cracks with or without a bar
    EXPECT_TRUE(shield->isShieldBroken);
    EXPECT_EQ(shield->shownFrameName(), "red card shield cracked.png");

    auto normal = engine::makeRef<EnemyCard>(RED_NORMAL);
    // Set by hand so that an unchanged flag shows the call did nothing: without a bar, this kind
    // neither deactivates nor starts the squeeze.
    normal->isActive = true;
    normal->removeCard(true);
    EXPECT_TRUE(normal->isActive);
    EXPECT_EQ(normal->getNumberOfRunningActions(), 0u);

    auto player = engine::makeRef<PlayerCard>(YELLOW_BIG);
    player->isActive = true;
    player->removeCard(true);
    EXPECT_TRUE(player->isActive);
}

// The timing bar: the picker's sweep, the judgement of a tap, the challenge controls and
// the flow of cards. Every timer is an action on the bar itself, so pausing the bar freezes
// them and stopping its actions drops them.
#include "game/MainBar.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/base/Ref.h"
#include "engine/debug/Properties.h"
#include "game/Enemy.h"
#include "game/PlayScene.h"
#include "game/ReportReceiver.h"
#include "game/Tags.h"
#include "game/Ultils.h"

namespace {

// Moves the picker and the enemy cards in per-frame calls gated by isPlaying, while timers queued
// on the bar deal new cards. A tap goes to one card under the picker, enemy cards first, or counts
// as a miss. Outcomes travel up to the parent PlayScene, which may stop or pause the bar before
// the call returns, so code that reports holds its own reference to the card and leaves its loop
// afterwards. stopChallenge empties the enemy list but leaves the player cards lying for the next
// challenge.
constexpr int kPickerMovesLeft = 1;
constexpr int kPickerMovesRight = 2;
constexpr float kBaseSpeed = 5.0f;
constexpr float kSpeedStep = 0.7f;
constexpr float kSpeedCap = 15.0f;
constexpr float kBombReach = 180.0f;
constexpr size_t kMaxPlayerCards = 5;
// Enemy cards are drawn over player cards, and handleTouch searches them in the same order, so the
// card that looks on top is the one judged.
constexpr int kPlayerCardZ = 0;
constexpr int kEnemyCardZ = 5;
constexpr int kPickerZ = 10;

// Removes entry i from a card list and squeezes the card out, with no report.
template <class Card>
void clearCard(std::vector<engine::RefPtr<Card>>& cards, size_t i) {
    // Holds the card while its list entry goes, so that runExit still has an object to work on.
    // The erase shifts later entries down, which is why callers walk the list backwards.
    engine::RefPtr<Card> card = cards[i];
    card->isActive = false;
    cards.erase(cards.begin() + static_cast<std::ptrdiff_t>(i));
    card->runExit();
}

template <class Card>
void forget(std::vector<engine::RefPtr<Card>>& cards, Card* card) {
    // A card that is no longer listed is simply ignored.
    auto it = std::find(cards.begin(), cards.end(), card);
    if (it != cards.end()) cards.erase(it);
}

}  // namespace

MainBar::MainBar() {
    initWithFrameName("main bar.png");
    auto marker = engine::Sprite::createWithFrameName("picker.png");
    picker = marker.get();
    // The picker's tag is its direction of travel; updateController reads and flips it at each
    // end.
    picker->setTag(kPickerMovesRight);
    picker->setPosition(kMargin, getContentSize().height / 2);
    addChild(marker, kPickerZ);
}

void MainBar::updateController(float) {
    if (!isPlaying) return;
    const float right = getContentSize().width - kMargin;
    if (picker->getTag() == kPickerMovesLeft) {
        picker->setPositionX(picker->getPositionX() - pickerSpeed);
        // An overshoot is clamped, not reflected: at x 37 with speed 5 the picker would land on
        // 32, so it is put on 35 and turns round.
        if (picker->getPositionX() < kMargin) {
            picker->setPositionX(kMargin);
            picker->setTag(kPickerMovesRight);
        }
    } else if (picker->getTag() == kPickerMovesRight) {
        picker->setPositionX(picker->getPositionX() + pickerSpeed);
        if (picker->getPositionX() > right) {
            picker->setPositionX(right);
            picker->setTag(kPickerMovesLeft);
        }
    }
}

void MainBar::updateEnemyCard(float) {
    if (!isPlaying) return;
    for (size_t i = 0; i < enemyCards.size(); ++i) {
        EnemyCard* card = enemyCards[i].get();
        const float gain = EnemyCard::kindOf(card->cardType).acceleration;
        // The gain is added before the move. A RED_FAST card starts at 3.0 and gains 0.05 a frame,
        // so its twentieth move is about 4.0 points.
        if (gain != 0.0f) card->speed += gain;
        card->setPositionX(card->getPositionX() - card->speed);
        if (card->getPositionX() < card->getBoundingBox().size.width / 2 + kMargin) {
            // One card runs out per frame; the list may change under the report.
            card->removeCard(false);
            // Cards later in the list do not move in this frame. An intact shield only cracks
            // here; it stays listed at the end of the bar and becomes a hit in the next frame.
            return;
        }
    }
}

bool MainBar::isUnderPicker(const engine::Sprite& card, bool isActive) const {
    return isActive && card.getBoundingBox().intersectsRect(picker->getBoundingBox());
}

void MainBar::handleTouch() {
    // Walks from the newest card to the oldest, since later children of equal depth are drawn on
    // top.
    for (auto it = enemyCards.rbegin(); it != enemyCards.rend(); ++it) {
        if (!isUnderPicker(**it, (*it)->isActive)) continue;
        engine::RefPtr<EnemyCard> card = *it;  // the iterator dies with the clearing below
        // Neighbours are cleared before the bomb's own block is reported, while the lists are
        // still as the tap found them.
        if (card->cardType == RED_BOMB) clearAroundBomb(card.get());
        card->removeCard(true);
        speedUp();
        return;
    }
    for (auto it = playerCards.rbegin(); it != playerCards.rend(); ++it) {
        if (!isUnderPicker(**it, (*it)->isActive)) continue;
        engine::RefPtr<PlayerCard> card = *it;
        speedUp();
        card->removeCard(true);
        // Queued after removeCard because a report that wins the challenge runs stopChallenge,
        // which drops every timer on the bar; a replacement queued earlier would go with them.
        replacePlayerCardLater(Ultils::randomFloatBetween(0.7f, 1.5f));
        return;
    }
    onMiss();
}

void MainBar::clearAroundBomb(EnemyCard* bomb) {
    const float bombX = bomb->getPositionX();
    auto inReach = [bombX](const engine::Sprite& card) {
        return std::fabs(card.getPositionX() - bombX) <= kBombReach;
    };
    // Counting down keeps the remaining indices valid across each erase, and testing before the
    // decrement lets an empty list skip the loop. The bomb itself is left out so that its removal
    // can still report the block. With the bomb at x 400, cards from 220 to 580 go.
    for (size_t i = enemyCards.size(); i-- > 0;) {
        EnemyCard* card = enemyCards[i].get();
        if (card != bomb && card->isActive && inReach(*card)) clearCard(enemyCards, i);
    }
    int clearedPlayerCards = 0;
    for (size_t i = playerCards.size(); i-- > 0;) {
        PlayerCard* card = playerCards[i].get();
        if (!card->isActive || !inReach(*card)) continue;
        clearCard(playerCards, i);
        ++clearedPlayerCards;
    }
    for (int i = 0; i < clearedPlayerCards; ++i)
        replacePlayerCardLater(Ultils::randomFloatBetween(0.7f, 1.5f));
}

void MainBar::speedUp() {
    // The cap is tested before the step, so the speed can settle just above it: from 5.0, fourteen
    // steps give about 14.8 and the fifteenth about 15.5.
    if (pickerSpeed < kSpeedCap) pickerSpeed += kSpeedStep;
}

void MainBar::replacePlayerCardLater(float delay) {
    after(delay, [this] { addPlayerCard(); });
}

void MainBar::onMiss() {
    pickerSpeed = kBaseSpeed;
    handlePlayerHit(Tags::kMiss);
}

void MainBar::startNewChallenge() {
    isPlaying = true;
    pickerSpeed = kBaseSpeed;
    // The first challenge has a 10 percent chance of a special card after each normal one, and
    // from the tenth on it is certain.
    specialCardChance = std::min(specialCardChance + 10, 100);
    for (size_t n = playerCards.size(); n < kMaxPlayerCards; ++n) addPlayerCard();
    after(1.0f, [this] {
        // The wait comes before the card in the sequence, so the first red card appears 4 s after
        // the start and the others 3 s apart.
        runAction(engine::RepeatForever::create(
            engine::Sequence::make(engine::DelayTime::create(3.0),
                                   engine::CallFunc::create([this] { addNormalRedCard(); }))
                .get()));
    });
}

void MainBar::stopChallenge() {
    isPlaying = false;
    stopAllActions();
    // Dropping the actions also lifts a pause, so the next challenge's timers run at once.
    resume();
    deleteAllEnemyCard();
}

void MainBar::pauseChallenge() {
    pause();
    // Pausing the node only freezes its timers. The play screen keeps calling the per-frame
    // methods, for example during a combo strike, so the flag has to stop the picker and the
    // cards.
    isPlaying = false;
}

void MainBar::resumeChallenge() {
    resume();
    isPlaying = true;
}

void MainBar::deleteAllEnemyCard() {
    for (auto& card : enemyCards) {
        card->stopAllActions();
        card->runExit();
    }
    enemyCards.clear();
}

void MainBar::handlePlayerAttack(int tag) {
    if (auto* scene = reportReceiver<PlayScene>(*this, "MainBar", "attack"))
        scene->handlePlayerAttack(tag);
}

void MainBar::handlePlayerBlock(int tag) {
    if (auto* scene = reportReceiver<PlayScene>(*this, "MainBar", "block"))
        scene->handlePlayerBlock(tag);
}

void MainBar::handlePlayerHit(int tag) {
    if (auto* scene = reportReceiver<PlayScene>(*this, "MainBar", "hit"))
        scene->handlePlayerHit(tag);
}

void MainBar::addPlayerCard() {
    if (playerCards.size() >= kMaxPlayerCards) return;
    const PLAYER_CARD kind = playerCardKindForRoll(Ultils::getRandomNumber(1, 100));
    auto card = engine::makeRef<PlayerCard>(kind);
    const float halfWidth = card->getBoundingBox().size.width / 2;
    const float width = getContentSize().width;
    // Keeps the whole card inside the margins. Overlap with other cards is not checked.
    const int lowest = static_cast<int>(halfWidth + kMargin);
    const int highest = static_cast<int>(width - kMargin - halfWidth);
    card->setPosition(static_cast<float>(Ultils::getRandomNumber(lowest, highest)),
                      getContentSize().height / 2);
    card->startIn();
    addChild(card, kPlayerCardZ);
    playerCards.push_back(card);
}

void MainBar::addNormalRedCard() {
    placeEnemyCard(RED_NORMAL);
    // The special card follows within 2.0 s and a chained one 0.7 s later, so both arrive before
    // the next normal card at 3 s.
    if (Ultils::getRandomNumber(1, 100) <= specialCardChance)
        after(Ultils::randomFloatBetween(0.7f, 2.0f), [this] { addSpecialRedCard(false); });
}

void MainBar::addSpecialRedCard(bool isChained) {
    placeEnemyCard(drawSpecialKind(isChained));
    // A chained card never chains again, so one normal card brings two extra cards at most.
    if (!isChained && Ultils::getRandomNumber(1, 100) <= 20)
        after(0.7f, [this] { addSpecialRedCard(true); });
}

void MainBar::placeEnemyCard(ENEMY_CARD type) {
    auto card = engine::makeRef<EnemyCard>(type);
    const float halfWidth = card->getBoundingBox().size.width / 2;
    card->setPosition(getContentSize().width - kMargin - halfWidth, getContentSize().height / 2);
    card->startIn();
    addChild(card, kEnemyCardZ);
    enemyCards.push_back(card);
}

ENEMY_CARD MainBar::drawSpecialKind(bool isChained) const {
    const ENEMY_CARD kind = specialCardKindForRoll(Ultils::getRandomNumber(1, 100), isChained);
    // Against a boss, a chained card is a shield in 20 percent of draws, a skull in 16 (a fifth of
    // the 80 for bombs) and a bomb in 64.
    if (isChained && kind == RED_BOMB && isFightingBoss())
        return bossChainedKindForRoll(Ultils::getRandomNumber(1, 100));
    return kind;
}

PLAYER_CARD MainBar::playerCardKindForRoll(int roll) {
    // GREEN takes rolls 1 to 19, YELLOW_BIG 20 to 50 and YELLOW_SMALL 51 to 100, which is 19, 31
    // and 50 percent.
    return roll < 20 ? GREEN : roll <= 50 ? YELLOW_BIG : YELLOW_SMALL;
}

ENEMY_CARD MainBar::specialCardKindForRoll(int roll, bool isChained) {
    if (roll > 80) return RED_SHIELD;
    if (isChained) return RED_BOMB;
    return roll <= 50 ? RED_FAST : RED_BOMB;
}

ENEMY_CARD MainBar::bossChainedKindForRoll(int secondRoll) {
    return secondRoll <= 20 ? RED_SKULL : RED_BOMB;
}

bool MainBar::isFightingBoss() const {
    // A question, not a report: a bar outside a play screen just fights no boss.
    auto* scene = parentAs<PlayScene>(*this);
    // The enemy is null between a claimed reward and the next challenge.
    return scene && scene->enemy && scene->enemy->isBoss;
}

void MainBar::after(float delay, std::function<void()> fn) {
    runAction(engine::Sequence::make(engine::DelayTime::create(delay),
                                     engine::CallFunc::create(std::move(fn))));
}

void MainBar::forgetPlayerCard(PlayerCard* card) { forget(playerCards, card); }

void MainBar::forgetEnemyCard(EnemyCard* card) { forget(enemyCards, card); }

void MainBar::describe(engine::Properties& props) const {
    Sprite::describe(props);
    props.add("pickerSpeed", pickerSpeed);
    props.add("specialCardChance", specialCardChance);
    props.add("isPlaying", isPlaying);
    props.add("pickerX", picker->getPositionX());
    props.add("pickerTag", picker->getTag());
}

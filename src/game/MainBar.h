// The timing bar: a picker sweeps it while player cards lie on it and enemy cards slide
// along it; a tap judges the card under the picker and the outcome goes to the play screen,
// the bar's parent. It also runs each challenge's flow of cards.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"
#include "game/EnemyCard.h"
#include "game/PlayerCard.h"

namespace engine {
class Properties;
}

class MainBar : public engine::Sprite {
public:
    MainBar();

    // Per frame, from the play screen's update; the elapsed time is not used.
    void updateController(float dt);
    void updateEnemyCard(float dt);

    void handleTouch();
    // Whether a tap now would judge `card`: it is still in play and touches the picker.
    bool isUnderPicker(const engine::Sprite& card, bool isActive) const;
    void startNewChallenge();
    void stopChallenge();
    void pauseChallenge();
    void resumeChallenge();
    void deleteAllEnemyCard();
    void onMiss();

    // Reports, passed on to the parent play screen; without one they are dropped and the
    // log says so.
    void handlePlayerAttack(int tag);
    void handlePlayerBlock(int tag);
    void handlePlayerHit(int tag);

    void addPlayerCard();
    void addNormalRedCard();
    void addSpecialRedCard(bool isChained);

    // The kinds behind a roll of 1 to 100. A chained bomb against a boss takes a second
    // roll, which may turn it into a skull.
    static PLAYER_CARD playerCardKindForRoll(int roll);
    static ENEMY_CARD specialCardKindForRoll(int roll, bool isChained);
    static ENEMY_CARD bossChainedKindForRoll(int secondRoll);

    // The cards take themselves out of the lists through these.
    void forgetPlayerCard(PlayerCard* card);
    void forgetEnemyCard(EnemyCard* card);

    void describe(engine::Properties& props) const override;

    float pickerSpeed = 5.0f;
    engine::Sprite* picker = nullptr;  // child
    int specialCardChance = 0;         // percent
    bool isPlaying = false;
    std::vector<engine::RefPtr<PlayerCard>> playerCards;
    std::vector<engine::RefPtr<EnemyCard>> enemyCards;

private:
    static constexpr float kMargin = 35.0f;

    void clearAroundBomb(EnemyCard* bomb);
    void speedUp();
    void replacePlayerCardLater(float delay);
    void placeEnemyCard(ENEMY_CARD type);
    ENEMY_CARD drawSpecialKind(bool isChained) const;
    bool isFightingBoss() const;
    void after(float delay, std::function<void()> fn);
};

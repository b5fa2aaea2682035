// The fight fixture: sheets, start values, and the helpers that lead a run to a phase.
#include "FightTest.h"

#include <vector>

#include "engine/cache/SpriteFrameCache.h"
#include "game/ComboBar.h"
#include "game/Enemy.h"
#include "game/Player.h"
#include "game/ReviveDialog.h"
#include "game/RewardDialog.h"
#include "game/SessionData.h"
#include "game/SplashScene.h"
#include "game/Ultils.h"
#include "platform/AppManager.h"

const char* toString(Report report) {
    switch (report) {
    case Report::None: return "none";
    case Report::Attack: return "attack";
    case Report::DoubleAttack: return "double attack";
    case Report::Block: return "block";
    case Report::Hit: return "hit";
    case Report::DoubleHit: return "double hit";
    }
    return "?";
}

// The base fixture comes first because the sheets load through its engine. The player and enemy
// sheets are added to the list the splash screen reports, so a play screen can be created without
// running the splash screen.
void FightTest::SetUp() {
    EngineTest::SetUp();
    std::vector<std::string> sheets = SplashScene::interfaceSheets();
    sheets.push_back("res/player");
    sheets.push_back("res/enemy");
    for (const std::string& sheet : sheets)
        engine().frames().addSpriteFramesWithFile(sheet + ".plist");
}

void FightTest::TearDown() {
    // The running scene owns the screen, so the bare pointer is dropped before the base fixture
    // takes the engine down.
    screen = nullptr;
    EngineTest::TearDown();
}

PlayScene* FightTest::buildRun() {
    screen = runLayer(PlayScene::create());
    // The screen builds itself over several frames after creation; a non-null mainBar marks the
    // layout as ready. Ten frames is the ceiling, and a screen that is still unbuilt is reported
    // but returned all the same.
    for (int i = 0; i < 10 && !screen->mainBar; ++i) updateOnly();
    if (!screen->mainBar) ADD_FAILURE() << "the play screen never built itself";
    return screen;
}

void FightTest::finishRunIn() {
    // The run-in takes 270 frames, so 400 leaves room and still ends the loop if input is never
    // enabled.
    for (int i = 0; i < 400 && !screen->isInputEnabled; ++i) updateOnly();
    if (!screen->isInputEnabled) ADD_FAILURE() << "the run-in never ended";
}

void FightTest::openFight() {
    if (!screen) buildRun();
    finishRunIn();
    tap(300, 500);
    if (!screen->isFightStarted) ADD_FAILURE() << "the first tap did not open the fight";
}

// Each reward raises the level by one. For challenge 10000 the loop hands over 9998 rewards and
// the last line one more, 9999 steps up from level 1. For challenge 2 the loop does not run at
// all.
void FightTest::leadRunTo(int challenge) {
    buildRun();
    for (int level = 1; level < challenge - 1; ++level)
        screen->reward(Ultils::getRandomNumber(10, 14));
    if (challenge == 1) return;
    // The run-ins of the skipped challenges would each open a fight: only the last one stays.
    screen->stopAllActions();
    screen->reward(Ultils::getRandomNumber(10, 14));
}

MainBar& FightTest::quietBar() {
    openFight();
    MainBar& bar = *screen->mainBar;
    bar.stopAllActions();
    // A card is held both by the bar's child list and by its card vector, so it is detached from
    // the bar first and the vectors are emptied afterwards.
    for (auto& card : bar.playerCards) card->removeFromParent();
    for (auto& card : bar.enemyCards) card->removeFromParent();
    bar.playerCards.clear();
    bar.enemyCards.clear();
    bar.isPlaying = false;
    bar.pickerSpeed = 5.0f;
    bar.picker->setPositionX(bar.getContentSize().width / 2);
    screen->player->minDamage = screen->player->maxDamage = 1;
    // With blows of 1 or 2 points, 100000 health outlasts what a test deals; tests that want a
    // death lower the health themselves.
    screen->player->health = screen->player->maxHealth = 100000;
    screen->enemy->minDamage = screen->enemy->maxDamage = 1;
    screen->enemy->health = screen->enemy->maxHealth = 100000;
    return bar;
}

PlayerCard* FightTest::putPlayerCard(PLAYER_CARD type, float x, bool active) {
    MainBar& bar = *screen->mainBar;
    auto card = engine::makeRef<PlayerCard>(type);
    card->setPosition(x, bar.getContentSize().height / 2);
    card->isActive = active;
    bar.addChild(card, 0);
    bar.playerCards.push_back(card);
    return card.get();
}

EnemyCard* FightTest::putEnemyCard(ENEMY_CARD type, float x, bool active) {
    MainBar& bar = *screen->mainBar;
    auto card = engine::makeRef<EnemyCard>(type);
    card->setPosition(x, bar.getContentSize().height / 2);
    card->isActive = active;
    bar.addChild(card, 5);
    bar.enemyCards.push_back(card);
    return card.get();
}

bool FightTest::redCardArrived(const MainBar& bar) {
    for (const auto& card : bar.enemyCards)
        if (card->getScaleY() == 0.0f) return true;
    return false;
}

float FightTest::pickerX() const { return screen->mainBar->picker->getPositionX(); }

Report FightTest::reportOf(const std::function<void()>& act) {
    // Starting at 1 tells a block (2) from a miss (0). An attack also raises the combo to 2, so
    // the health losses below must be read before the combo.
    screen->comboBar->comboCount = 1;
    const int enemyBefore = screen->enemy->health;
    const int heroBefore = screen->player->health;
    act();
    const int enemyLoss = enemyBefore - screen->enemy->health;
    const int heroLoss = heroBefore - screen->player->health;
    if (enemyLoss == 1) return Report::Attack;
    if (enemyLoss == 2) return Report::DoubleAttack;
    if (heroLoss == 1) return Report::Hit;
    if (heroLoss == 2) return Report::DoubleHit;
    if (screen->comboBar->comboCount == 2) return Report::Block;
    return Report::None;
}

engine::Vec2 FightTest::buttonCentre(const std::string& frame) {
    engine::Node* button = findNodeShowing(frame);
    // After the failure is recorded the origin is returned, so a caller that taps the result goes
    // on with a tap at (0, 0).
    if (!button) {
        ADD_FAILURE() << "no button shows " << frame;
        return {};
    }
    const engine::Rect box = button->getWorldBoundingBox();
    return {box.midX(), box.midY()};
}

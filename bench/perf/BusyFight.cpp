// Leading a real play screen to a busy fight. The numbers are chosen so that a stretch of
// kSteadyFrames frames changes no list and no label text: the cards start at least 175
// points right of where they run out and move 3 points a frame, the gauges' fills have
// 1000 points to slide while the numbers they show stay put, and the floating labels go
// 0.9 s (54 frames) after they appear.
#include "BusyFight.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/cache/SpriteFrameCache.h"
#include "engine/input/EventDispatcher.h"
#include "game/ComboBar.h"
#include "game/Enemy.h"
#include "game/HeathBar.h"
#include "game/MainBar.h"
#include "game/Player.h"
#include "game/SplashScene.h"

namespace varnok_bench {

namespace {

constexpr int kPlayerCards = 5;
constexpr int kEnemyCards = 10;
constexpr float kTopSpeed = 15.5f;
constexpr float kFirstEnemyCardX = 240.0f;
constexpr float kEnemyCardSpacing = 64.0f;
constexpr int kHealth = 100000;
constexpr float kGaugeValue = 50000.0f;

void stepFrames(engine::Engine& engine, int frames) {
    for (int i = 0; i < frames; ++i) engine.update();
}

}  // namespace

BusyFight::BusyFight(engine::Engine& engine) : engine_(engine) {
    // The home screen leaves these in the frame cache before any fight.
    for (const std::string& sheet : SplashScene::interfaceSheets())
        engine_.frames().addSpriteFramesWithFile(sheet + ".plist");
    auto scene = PlayScene::createScene();
    screen_ = dynamic_cast<PlayScene*>(scene->getChildren().front().get());
    engine_.director().runWithScene(scene);
    openFight();
    fillBar();
    refresh();
    // Past the cards' grow-in, so that every card on the bar is active.
    stepFrames(engine_, 20);
    refresh();
}

void BusyFight::openFight() {
    for (int i = 0; i < 600 && !screen_->isInputEnabled; ++i) engine_.update();
    if (!screen_->isInputEnabled)
        throw std::runtime_error("the play screen never reached \"TAP TO FIGHT!\"");
    engine_.events().injectTap({300, 500});
    engine_.update();
    if (!screen_->isFightStarted) throw std::runtime_error("the first tap did not open the fight");
    // Nobody falls: the fight must stay a fight however long the benchmark runs.
    screen_->player->health = screen_->player->maxHealth = kHealth;
    screen_->enemy->health = screen_->enemy->maxHealth = kHealth;
    screen_->playerHealthBar->setNewValues(kHealth, kHealth);
    screen_->enemyHealthBar->setNewValues(kHealth, kHealth);
}

void BusyFight::fillBar() {
    MainBar& bar = *screen_->mainBar;
    while (bar.playerCards.size() < kPlayerCards) bar.addPlayerCard();
    while (bar.enemyCards.size() < kEnemyCards) bar.addNormalRedCard();
    // The red-card timer and any special card it scheduled: nothing may spawn from here on.
    bar.stopAllActions();
    bar.pickerSpeed = kTopSpeed;
    screen_->comboBar->comboCount = 3;
}

void BusyFight::refresh() {
    MainBar& bar = *screen_->mainBar;
    for (size_t i = 0; i < bar.enemyCards.size(); ++i) {
        EnemyCard& card = *bar.enemyCards[i];
        card.setPositionX(kFirstEnemyCardX + kEnemyCardSpacing * static_cast<float>(i));
        card.speed = 3.0f;
    }
    // Only the fill moves: a new current value would change the numbers, and so the label.
    gaugesHigh_ = !gaugesHigh_;
    for (HeathBar* gauge : {screen_->playerHealthBar, screen_->enemyHealthBar}) {
        gauge->currentValue = kGaugeValue;
        gauge->displayedValue = kGaugeValue + (gaugesHigh_ ? 1000.0f : -1000.0f);
    }
    dropFloatingLabels();
    screen_->addLabelEnemy("12", false);
    screen_->addLabelPlayer("Block", true);
    screen_->addLabelPlayer("-7", false);
}

void BusyFight::dropFloatingLabels() {
    // The floating numbers are the layer's only labels that run actions.
    std::vector<engine::Node*> floating;
    for (const auto& child : screen_->getChildren())
        if (dynamic_cast<engine::Label*>(child.get()) && child->getNumberOfRunningActions() > 0)
            floating.push_back(child.get());
    for (engine::Node* label : floating) label->removeFromParent();
}

}  // namespace varnok_bench

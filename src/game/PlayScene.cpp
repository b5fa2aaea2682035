// The fight screen: layout, the per-frame loop, touch routing and the pause menu, combat
// resolution, and the challenge flow from run-in to game over.
#include "game/PlayScene.h"

#include <algorithm>
#include <cstdio>

#include "engine/Engine.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/debug/Properties.h"
#include "engine/input/Touch.h"
#include "game/Achievements.h"
#include "game/ComboBar.h"
#include "game/Config.h"
#include "game/Enemy.h"
#include "game/EnemyCard.h"
#include "game/HeathBar.h"
#include "game/LabelFit.h"
#include "game/MainBar.h"
#include "game/Player.h"
#include "game/PlayerCard.h"
#include "game/ResultScene.h"
#include "game/ReviveDialog.h"
#include "game/RewardDialog.h"
#include "game/SessionData.h"
#include "game/Sounds.h"
#include "game/SplashScene.h"
#include "game/Tags.h"
#include "game/Ultils.h"
#include "platform/AppManager.h"
#include "platform/BridgeManager.h"
#include "platform/GoogleAnalyticsBridge.h"

// Carries one run from layout through its fights to the result screen. Once the pictures are
// loaded, initGame builds everything and nextChallenge starts a run-in; openFight then waits for a
// tap, which starts the bar, and the bar's reports return as attacks, blocks and hits. A win
// passes through wonChallenge and reward to the next challenge, a defeat through playerDied and
// revive to playerRevived or gameOver. Three flags and deathState decide which touches and
// callbacks count in each phase, and endedFights tells a combo still in flight that its fight is
// over.
int adsCount = 0;

namespace {

// Drawing order of the layer's children.
constexpr int kZScene = 0;
constexpr int kZExplosion = 5;
constexpr int kZHud = 10;
constexpr int kZPauseButton = 50;
constexpr int kZDialog = 100;
constexpr int kZOverlay = 200;
// Above the overlay, so the dimming picture does not cover the menu's buttons.
constexpr int kZPauseMenu = 250;

constexpr int kLeftBackgroundTag = 1;
constexpr int kRightBackgroundTag = 2;
constexpr float kScrollPerFrame = 3.5f;
constexpr float kGroundY = 270.0f;
constexpr float kEnemyRestX = 750.0f;
// At kScrollPerFrame this takes about 269 frames, or 4.5 s at 60 frames per second, which is the
// delay nextChallenge gives openFight. The distance, the scroll step and that delay have to change
// together.
constexpr float kEnemyRunInDistance = 943.11376953125f;
constexpr float kHeroSink = 27.0f;
constexpr float kGaugeGap = 17;  // from the screen's centre line to each health gauge
constexpr float kLabelGap = 8;   // the least room between two labels side by side

constexpr const char* kHudFont = "fonts/wendy.ttf";
constexpr const char* kPromptFont = "fonts/visitor_font.ttf";

void setText(engine::Label* label, const char* format, int a) {
    char text[32];
    std::snprintf(text, sizeof text, format, a);
    label->setString(text);
}

void setText(engine::Label* label, const char* format, int a, int b) {
    char text[32];
    std::snprintf(text, sizeof text, format, a, b);
    label->setString(text);
}

engine::RefPtr<engine::Sprite> sprite(const char* frame) {
    return engine::Sprite::createWithFrameName(frame);
}

// The bounding box includes the node's scale, so layout code gets the size as drawn and has to set
// the scale first.
engine::Size sizeOf(const engine::Node& node) { return node.getBoundingBox().size; }

}  // namespace

// --- construction ------------------------------------------------------------------------

engine::RefPtr<engine::Scene> PlayScene::createScene() {
    auto scene = engine::Scene::create();
    if (auto layer = create()) scene->addChild(layer);
    return scene;
}

engine::RefPtr<PlayScene> PlayScene::create() {
    // A failed init gives null, and createScene then returns a scene without this layer.
    auto screen = engine::makeRef<PlayScene>();
    if (!screen->init()) return nullptr;
    return screen;
}

PlayScene::PlayScene() = default;

PlayScene::~PlayScene() {
    // A host report that arrives after the run must find no screen.
    if (mPlayScene == this) mPlayScene = nullptr;
}

bool PlayScene::init() {
    if (!Layer::init()) return false;
    // Safe to capture: the preloader holds this layer weakly and drops the call once it is gone.
    Ultils::preLoadSpriteFrameCacheFromList(this, {"res/player", "res/enemy"},
                                            [this] { initGame(); });
    return true;
}

void PlayScene::initGame() {
    visibleSize = engine::Engine::current().director().getVisibleSize();
    const float W = visibleSize.width;
    const float H = visibleSize.height;
    isRunningIn = false;
    isFightStarted = false;
    isInputEnabled = false;

    for (int i = 0; i < 3; ++i) {
        const bool left = i % 2 == 0;
        auto background = sprite(left ? "background left.png" : "background right.png");
        background->setTag(left ? kLeftBackgroundTag : kRightBackgroundTag);
        const engine::Size size = sizeOf(*background);
        float x = W / 2;
        if (i > 0) {
            const engine::Sprite& before = *backgrounds.back();
            // Each picture overlaps its neighbour by one point so that no seam shows. With
            // pictures 1000 wide and the first at x 400, the second goes to 400 + 500 + 500 - 1 =
            // 1399.
            x = before.getPositionX() + sizeOf(before).width / 2 + size.width / 2 - 1;
        }
        background->setPosition(x, H - size.height / 2);
        addChild(background, kZScene);
        backgrounds.push_back(background);
    }

    auto foreground = sprite("foreground.png");
    foreground->setPosition(W / 2, sizeOf(*foreground).height / 2);
    addChild(foreground, kZScene);

    auto hero = engine::makeRef<Player>(Ultils::getRandomNumber(0, 1));
    // The plain pointers kept from here on are valid because addChild makes the layer an owner of
    // each node.
    player = hero.get();
    player->setPosition(298, kGroundY);
    addChild(hero, kZScene);

    auto bar = engine::makeRef<MainBar>();
    mainBar = bar.get();
    mainBar->setPosition(W / 2, sizeOf(*mainBar).height / 2 + 140);
    addChild(bar, kZScene);

    auto combo = engine::makeRef<ComboBar>();
    comboBar = combo.get();
    comboBar->setPosition(W / 2, sizeOf(*comboBar).height / 2 + 34);
    addChild(combo, kZScene);

    auto tapArea = sprite("transComboBar.png");
    comboTapArea = tapArea.get();
    // Lies exactly over the combo bar; judgeTouches tests touches against this picture's box.
    comboTapArea->setPosition(comboBar->getPosition());
    addChild(tapArea, kZScene);

    auto heroGauge = engine::makeRef<HeathBar>(true);
    playerHealthBar = heroGauge.get();
    const engine::Size gauge = sizeOf(*playerHealthBar);
    const float gaugeY = H - 56 - 65 - gauge.height / 2;
    // The 17 points on either side of the centre line are the same gap as kGaugeGap, which the
    // damage labels use to work out their room.
    playerHealthBar->setPosition(W / 2 - 17 - gauge.width / 2, gaugeY);
    addChild(heroGauge, kZHud);

    auto enemyGauge = engine::makeRef<HeathBar>(false);
    enemyHealthBar = enemyGauge.get();
    enemyHealthBar->setPosition(W / 2 + 17 + sizeOf(*enemyHealthBar).width / 2, gaugeY);
    addChild(enemyGauge, kZHud);

    // Kept by the screen and not added yet: it goes in and out of the layer for the fight prompt
    // and the pause menu.
    hoverBG = sprite("hoverBG.png");
    hoverBG->setPosition(W / 2, H / 2);

    auto heroIcon = sprite("atk point.png");
    const engine::Size icon = sizeOf(*heroIcon);
    const float iconY = gaugeY - gauge.height / 2 - 5 - icon.height / 2;
    heroIcon->setPosition(icon.width / 2 + 215, iconY);
    addChild(heroIcon, kZHud);

    auto heroRange = engine::Label::createWithTTF("?-?", kHudFont, 50);
    playerDamageLabel = heroRange.get();
    // Anchored at its left edge, so a longer range grows toward the screen's centre while the
    // start stays beside the icon. The enemy's label mirrors this from its right edge.
    playerDamageLabel->setAnchorPoint({0.0f, 0.5f});
    playerDamageLabel->setColor({255, 255, 255});
    playerDamageLabel->setPosition(heroIcon->getPositionX() + icon.width / 2 + 8, iconY);
    addChild(heroRange, kZHud);

    auto enemyIcon = sprite("atk point.png");
    enemyIcon->setFlippedX(true);
    enemyIcon->setPosition(W - 215 - icon.width / 2, iconY);
    addChild(enemyIcon, kZHud);

    auto enemyRange = engine::Label::createWithTTF("?-?", kHudFont, 50);
    enemyDamageLabel = enemyRange.get();
    enemyDamageLabel->setAnchorPoint({1.0f, 0.5f});
    enemyDamageLabel->setPosition(enemyIcon->getPositionX() - icon.width / 2 - 8, iconY);
    addChild(enemyRange, kZHud);

    highestCombo = 0;
    // nextChallenge adds one before using it, so the first fight is level 1.
    level = 0;

    auto levelText = engine::Label::createWithTTF("Level:1", kHudFont, 45);
    levelLabel = levelText.get();
    levelLabel->setPosition(enemyHealthBar->getPosition() +
                            engine::Vec2(0, gauge.height / 2 + 8 + sizeOf(*levelLabel).height / 2));
    levelLabel->setColor({0, 0, 0});
    addChild(levelText, kZHud);

    auto powerIcon = sprite("power lvl.png");
    powerIcon->setScale(0.8f);
    powerIcon->setPosition(sizeOf(*powerIcon).width / 2 + 281, levelLabel->getPositionY());
    addChild(powerIcon, kZHud);

    comboPower = 5;
    char text[32];
    std::snprintf(text, sizeof text, "Pwr:%d", comboPower);
    auto powerText = engine::Label::createWithTTF(text, kHudFont, 45);
    powerLabel = powerText.get();
    powerLabel->setColor({0, 0, 0});
    powerLabel->setAnchorPoint({0.0f, 0.5f});
    powerLabel->setPosition(powerIcon->getPosition() +
                            engine::Vec2(sizeOf(*powerIcon).width / 2 + 10, 0));
    addChild(powerText, kZHud);

    auto pauseButton =
        engine::ImageButton::create("pause button.png", "pause button2.png",
                                    [this](engine::ImageButton* sender) { pauseCallback(sender); });
    const engine::Size button = sizeOf(*pauseButton);
    pauseButton->setPosition(W - 5 - button.width / 2, H - 5 - 65 - button.height / 2);
    auto menu = engine::Menu::create({pauseButton});
    menu->setPosition(0, 0);
    addChild(menu, kZPauseButton);

    normalMinDamage = 3;
    normalMaxDamage = 7;
    normalHealth = 40;
    bossMaxDamage = 45;
    bossMinDamage = 22;
    bossHealth = 456;

    // Comes after all nodes and starting numbers are in place, since nextChallenge fills the
    // labels and gauges and builds the first enemy from those numbers.
    startGame();
    GoogleAnalyticsBridge::sendScreen("Playing Varnok");
    SessionData::getInstance()->updateTimePlay();
    BridgeManager::hideBanner();
}

void PlayScene::startGame() {
    setUpTouchListener();
    scheduleUpdate();
    nextChallenge();
}

// --- play loop ---------------------------------------------------------------------------

void PlayScene::update(float dt) {
    // Nothing is checked here because each of the three tests its own flag: isPlaying for the bar,
    // isRunningIn for the scenery.
    mainBar->updateController(dt);
    mainBar->updateEnemyCard(dt);
    updateBackground(dt);
}

void PlayScene::updateBackground(float) {
    if (!isRunningIn) return;
    // The enemy moves with the scenery, so it seems to stand still while the hero runs up to it.
    // nextChallenge sets the enemy before raising isRunningIn, so the pointer is valid here.
    enemy->setPositionX(enemy->getPositionX() - kScrollPerFrame);
    for (auto& background : backgrounds)
        background->setPositionX(background->getPositionX() - kScrollPerFrame);

    engine::Sprite& first = *backgrounds.front();
    const float width = sizeOf(first).width;
    // Nothing needs wrapping until the leftmost picture has passed the left screen edge
    // completely.
    if (first.getPositionX() >= -width / 2) return;
    // Flipping the wrapped picture keeps the row alternating left, right, left.
    if (first.getTag() == kLeftBackgroundTag) {
        first.setTag(kRightBackgroundTag);
        first.setSpriteFrame("background right.png");
    } else if (first.getTag() == kRightBackgroundTag) {
        first.setTag(kLeftBackgroundTag);
        first.setSpriteFrame("background left.png");
    }
    const engine::Sprite& last = *backgrounds.back();
    first.setPositionX(last.getPositionX() + sizeOf(last).width / 2 + width / 2 - 1);
    // Keeps the list in screen order, so that front() is again the leftmost picture and back() the
    // one to attach behind.
    std::rotate(backgrounds.begin(), backgrounds.begin() + 1, backgrounds.end());
}

void PlayScene::setUpTouchListener() { setTouchEnabled(true); }

void PlayScene::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    if (!isInputEnabled) return;
    // With input on and no run-in, the first touch only dismisses the prompt and starts the bar;
    // it is not judged against the picker.
    if (!isFightStarted && !isRunningIn) {
        startFightOnTap();
    } else if (isFightStarted && !isRunningIn) {
        judgeTouches(touches);
    }
}

void PlayScene::onTouchesMoved(const std::vector<engine::Touch*>&) {}

void PlayScene::onTouchesEnded(const std::vector<engine::Touch*>&) {}

void PlayScene::startFightOnTap() {
    isFightStarted = true;
    // Removed without cleanup because the same picture is shown again by the pause menu and the
    // next prompt.
    hoverBG->removeFromParentAndCleanup(false);
    if (tapToFightLabel) tapToFightLabel->removeFromParent();
    // The layer may have been the label's last owner, so the pointer must not outlive the removal.
    tapToFightLabel = nullptr;
    mainBar->startNewChallenge();
}

void PlayScene::judgeTouches(const std::vector<engine::Touch*>& touches) {
    // The flags are read once for the whole batch, so a second touch after a combo strike
    // still goes to the bar. A touch that ended the fight ends the batch, though: a fighter
    // with no health left must not be beaten a second time.
    for (engine::Touch* touch : touches) {
        if (!touch) continue;
        if (!isFightStarted || deathState != DeathState::Alive) return;
        // Box and touch are compared in the layer's own coordinates. A touch on the combo area
        // while the bar is not full counts as an ordinary tap, as does a touch anywhere else.
        if (comboBar->isFull() &&
            comboTapArea->getBoundingBox().containsPoint(convertToNodeSpace(touch->getLocation())))
            activeCombo();
        else
            mainBar->handleTouch();
    }
}

void PlayScene::pauseGame() {
    // Turning input off also keeps showPauseMenu from opening a second menu.
    isInputEnabled = false;
    mainBar->pauseChallenge();
    player->pause();
    enemy->pause();
    // Stops the layer's own update and its delayed calls; the hero, the enemy and both bars run
    // actions of their own and are paused one by one.
    pause();
    comboBar->pause();
}

void PlayScene::resumeGame() {
    isInputEnabled = true;
    mainBar->resumeChallenge();
    player->resume();
    enemy->resume();
    resume();
    comboBar->resume();
}

void PlayScene::pauseCallback(engine::ImageButton*) { showPauseMenu(); }

void PlayScene::pauseAfterRevive() { showPauseMenu(); }

void PlayScene::showPauseMenu() {
    // Refused while input is off, as during a combo strike or after a fight has ended, and while
    // the fight prompt is up, because hoverBG is already in the layer then.
    if (!isInputEnabled || (!isFightStarted && !isRunningIn)) return;
    pauseGame();
    addChild(hoverBG, kZOverlay);
    const float W = visibleSize.width;
    const float H = visibleSize.height;
    auto resumeButton = engine::ImageButton::create(
        "resume button.png", "resume button2.png",
        [this](engine::ImageButton* sender) { resumeCallback(sender); });
    resumeButton->setPosition(W / 2, H / 2 + 40 + sizeOf(*resumeButton).height / 2);
    auto quitButton =
        engine::ImageButton::create("quit button.png", "quit button2.png",
                                    [this](engine::ImageButton* sender) { quitCallback(sender); });
    quitButton->setPosition(W / 2, H / 2 - 40 - sizeOf(*quitButton).height / 2);
    auto menu = engine::Menu::create({resumeButton, quitButton});
    pauseMenu = menu.get();
    pauseMenu->setPosition(0, 0);
    addChild(menu, kZPauseMenu);
    BridgeManager::showBanner();
    SessionData::getInstance()->playSoundBtn();
}

void PlayScene::resumeCallback(engine::ImageButton*) {
    hoverBG->removeFromParentAndCleanup(false);
    // The menu holding the pressed button goes at once; the press is over by now.
    if (pauseMenu) pauseMenu->removeFromParent();
    pauseMenu = nullptr;
    resumeGame();
    BridgeManager::hideBanner();
    SessionData::getInstance()->playSoundBtn();
}

void PlayScene::quitCallback(engine::ImageButton*) {
    Ultils::changeScene(SplashScene::createScene());
    SessionData::getInstance()->playSoundBtn();
}

// --- combat ------------------------------------------------------------------------------

void PlayScene::handlePlayerAttack(int cardTag) {
    player->attack();
    comboBar->comboCount += 1;
    // Recorded at each increase, because a hit or a combo strike sets the running count back to
    // zero.
    highestCombo = std::max(highestCombo, comboBar->comboCount);
    int damage = Ultils::getRandomNumber(player->minDamage, player->maxDamage);
    const int factor = PlayerCard::damageFactorOf(cardTag);
    // The roll is made once and then multiplied: a roll of 5 with a factor of 2 deals and shows
    // 10, and any factor above 1 turns the label green.
    damage *= factor;
    char text[16];
    std::snprintf(text, sizeof text, "%d", damage);
    addLabelEnemy(text, factor > 1);
    damageEnemy(damage);
}

void PlayScene::damageEnemy(int damage) {
    enemy->health -= damage;
    if (enemy->health < 1) {
        // Health stops at zero so that the gauge never shows a negative number, and comboEnd reads
        // zero as a beaten enemy.
        enemy->health = 0;
        wonChallenge();
    } else {
        enemy->hit();
    }
    // Still valid after a win, since the enemy stays in place until reward() removes it.
    enemyHealthBar->currentValue = static_cast<float>(enemy->health);
}

void PlayScene::handlePlayerBlock(int) {
    player->block();
    enemy->attack();
    // A block costs no health and feeds the combo just as an attack does.
    comboBar->comboCount += 1;
    highestCombo = std::max(highestCombo, comboBar->comboCount);
    addLabelPlayer("Block", true);
}

void PlayScene::handlePlayerHit(int cardTag) {
    enemy->attack();
    comboBar->comboCount = 0;
    int damage = Ultils::getRandomNumber(enemy->minDamage, enemy->maxDamage);
    // A skull card doubles the roll, so a boss's 30 becomes 60. Other cards and a miss leave it as
    // it is.
    damage *= EnemyCard::hitFactorOf(cardTag);
    char text[16];
    std::snprintf(text, sizeof text, "-%d", damage);
    addLabelPlayer(text, false);
    player->health -= damage;
    if (player->health < 1) {
        player->health = 0;
        // Ends the fight before the dialog is queued. The dialog still appears a second later
        // because only the bar is paused, not the layer that runs the delay.
        playerDied();
        showDialogLater(engine::makeRef<ReviveDialog>());
    } else {
        player->hit();
    }
    playerHealthBar->currentValue = static_cast<float>(player->health);
}

void PlayScene::activeCombo() {
    if (!comboBar->isFull()) return;
    isInputEnabled = false;
    mainBar->pauseChallenge();
    // The count is taken before the reset and travels with the explosion. The reset also means
    // that a second touch in the same batch no longer finds the bar full, so it goes to the main
    // bar.
    const int count = comboBar->comboCount;
    comboBar->comboCount = 0;

    auto explosion = sprite("explosive1.png");
    explosion->setScale(2.0f);
    // Remembered so that comboImpact can stop this endless loop without touching the explosion's
    // other actions.
    const engine::WeakRef<engine::Action> spin = explosion->runAction(
        engine::RepeatForever::create(Ultils::getAnimation("explosive", 16, 0.02f, 1).get()));
    explosion->setPosition(player->getPositionX(),
                           visibleSize.height + sizeOf(*explosion).height / 2);
    addChild(explosion, kZExplosion);
    // Fighters are anchored at their bottom-left corner, so half the height aims at the middle of
    // the body.
    const engine::Vec2 target = enemy->getPosition() + engine::Vec2(10, sizeOf(*enemy).height / 2);
    engine::Sprite* flying = explosion.get();
    // Compared again on impact and at the end; a different number then means that this fight has
    // been won or lost in the meantime.
    const int fight = endedFights;
    explosion->runAction(
        engine::Sequence::make(engine::MoveTo::create(0.5, target),
                               engine::CallFunc::create([this, count, flying, spin, fight] {
                                   comboImpact(count, flying, spin, fight);
                               })));
    playEffect(Sounds::kCombo);
}

void PlayScene::comboImpact(int count, engine::Sprite* explosion,
                            const engine::WeakRef<engine::Action>& spin, int fight) {
    // The rest of the strike's batch may have ended its fight (won it, or felled the hero)
    // while it flew: it then strikes nobody, and only its explosion plays out.
    if (fight == endedFights) {
        // Uses neither the hero's damage range nor a roll: a count of 10 at the starting power of
        // 5 deals 50.
        const int damage = count * comboPower;
        char text[16];
        std::snprintf(text, sizeof text, "%d", damage);
        addLabelEnemy(text, true);
        damageEnemy(damage);
    }
    // The flight loop has to end before the burst starts, or both would keep changing the frame of
    // the same sprite.
    explosion->stopAction(spin.get());
    explosion->runAction(engine::Sequence::make(
        Ultils::getAnimation("combo000", 18, 0.05f, 1),
        engine::CallFunc::create([this, explosion, fight] { comboEnd(explosion, fight); })));
}

void PlayScene::comboEnd(engine::Sprite* explosion, int fight) {
    // Only the fight the strike froze is unfrozen: a won one waits for its reward, a lost
    // one for the revive choice, and the next one has a run-in of its own.
    if (fight == endedFights && enemy->health > 0) {
        isInputEnabled = true;
        mainBar->resumeChallenge();
        // Cards frozen in mid-slide are dropped, so the hero is not hit by them as soon as the bar
        // moves again. The timers for new ones carry on.
        mainBar->deleteAllEnemyCard();
    }
    explosion->removeFromParent();
}

void PlayScene::addLabelEnemy(std::string text, bool highlight) {
    auto label = engine::Label::createWithTTF(text, kHudFont, 80);
    if (highlight) label->setColor({4, 210, 2});
    addFloatingLabel(label, enemy->getPositionX());
}

void PlayScene::addLabelPlayer(std::string text, bool isBlock) {
    auto label = engine::Label::createWithTTF(text, kHudFont, isBlock ? 60 : 80);
    if (!isBlock) label->setColor({255, 0, 0});
    addFloatingLabel(label, player->getPositionX());
}

void PlayScene::addFloatingLabel(const engine::RefPtr<engine::Label>& label, float fromX) {
    label->setPosition(fromX, 330);
    addChild(label, kZHud);
    // One of five sideways offsets spreads labels that follow each other quickly.
    const int slot = Ultils::getRandomNumber(0, 4);
    const engine::Vec2 end(fromX + static_cast<float>(Config::rand_label_posX[slot]), 0);
    // Gone at 0.9 s, while the 1.0 s jump is still coming down.
    label->runAction(engine::Spawn::make(
        engine::JumpTo::create(1.0, end, 250, 1),
        engine::Sequence::make(
            engine::DelayTime::create(0.7), engine::FadeOut::create(0.2),
            engine::CallFunc::create([this, shown = label.get()] { removeLabel(shown); }))));
}

void PlayScene::removeLabel(engine::Label* label) { label->removeFromParent(); }

// Numbers grow with the challenges, past what the places of the labels hold from about
// challenge 10,000: each label keeps to the room its gauge gives it, so the two ranges never
// meet in the middle and the power never runs into the level.
void PlayScene::updatePlayerUI() {
    // The hero's gauge keeps its displayed value and slides on from there, so health carried
    // between fights does not refill from empty.
    playerHealthBar->setNewValues(player->maxHealth, player->health);
    setText(playerDamageLabel, "%d-%d", player->minDamage, player->maxDamage);
    // Fitted after the text is set, since the width is read from the new text. On a screen 1000
    // wide with the label at x 300, the room is 500 - 17 - 300 = 183.
    LabelFit::fitWidth(*playerDamageLabel,
                       visibleSize.width / 2 - kGaugeGap - playerDamageLabel->getPositionX());
}

void PlayScene::updateEnemyUI() {
    // Rests the gauge at "? / ?" with its fill counting from zero again; it stays still until
    // start() is called, which openFight does next.
    enemyHealthBar->reset(enemy->maxHealth);
    setText(enemyDamageLabel, "%d-%d", enemy->minDamage, enemy->maxDamage);
    LabelFit::fitWidth(*enemyDamageLabel,
                       enemyDamageLabel->getPositionX() - (visibleSize.width / 2 + kGaugeGap));
}

void PlayScene::updateProgressUI() {
    setText(levelLabel, "Level: %d", level);
    LabelFit::fitWidth(*levelLabel, sizeOf(*enemyHealthBar).width);
    // Its place is 8 points above the enemy's gauge, by its height as drawn: a label drawn
    // smaller moves down to keep the gap rather than floating above it.
    levelLabel->setPositionY(enemyHealthBar->getPositionY() + sizeOf(*enemyHealthBar).height / 2 +
                             8 + sizeOf(*levelLabel).height / 2);
    // The power's only neighbour on its row is the level label: it keeps its size until it
    // would come within a gap of that label's left edge.
    setText(powerLabel, "Pwr: %d", comboPower);
    // Depends on the level label having been fitted above, because the room ends at that label's
    // left edge.
    LabelFit::fitWidth(
        *powerLabel, levelLabel->getBoundingBox().minX() - kLabelGap - powerLabel->getPositionX());
}

// --- challenge progression ---------------------------------------------------------------

void PlayScene::nextChallenge() {
    level += 1;
    // Entering a level means that all earlier ones were won, so level 1 submits 0 and level 11
    // submits 10.
    const int slain = level - 1;
    SessionData::getInstance()->enemiesSlain = slain;
    submitProgress(slain);
    updateProgressUI();

    // Has to run before the enemy is built, because the constructor receives the grown numbers.
    growEnemyNumbers();
    engine::RefPtr<Enemy> next;
    // Every tenth level is a boss with a look of its own; the others draw one of three looks.
    if (level % 10 == 0)
        next = engine::makeRef<Enemy>(4, bossMinDamage, bossMaxDamage, bossHealth, true);
    else
        next = engine::makeRef<Enemy>(Ultils::getRandomNumber(1, 3), normalMinDamage,
                                      normalMaxDamage, normalHealth, false);
    enemy = next.get();
    enemy->idle();
    engine::log("Zorvik: pos_x %f", static_cast<double>(kEnemyRestX));
    enemy->setPosition(kEnemyRestX + kEnemyRunInDistance, kGroundY);
    addChild(next, kZScene);

    isRunningIn = true;
    isFightStarted = false;
    player->startRun();
    updatePlayerUI();
    playerHealthBar->start();
    // Runs on the layer, so pausing the layer holds the countdown together with the scrolling that
    // it has to match.
    runAction(engine::Sequence::make(engine::DelayTime::create(4.5),
                                     engine::CallFunc::create([this] { openFight(); })));
}

void PlayScene::growEnemyNumbers() {
    if (level % 10 == 0) {
        // Levels 1 and 10 use the starting numbers unchanged. The two sets grow apart from each
        // other: level 2 has 5 to 11 damage and 58 health, while the second boss, at level 20, has
        // 32 to 60 and 706.
        if (level == 10) return;
        bossMinDamage += 10;
        bossMaxDamage += 15;
        bossHealth += 250;
    } else {
        if (level == 1) return;
        normalMinDamage += 2;
        normalMaxDamage += 4;
        normalHealth += 18;
    }
}

void PlayScene::submitProgress(int slain) {
    AppManager* host = AppManager::shared();
    // Each challenge submits every achievement reached so far, not just new ones, so the host gets
    // repeats.
    for (const Achievements::Achievement& achievement : Achievements::kBySlain)
        if (slain >= achievement.slain) host->submitAchievement(achievement.id);
    host->sendScore(slain, VARNOK_LEADERBOARD_ID);
}

void PlayScene::openFight() {
    // Input opens while isFightStarted is still false, which makes the next touch the one that
    // starts the fight.
    isInputEnabled = true;
    isRunningIn = false;
    player->idle();
    updateEnemyUI();
    enemyHealthBar->start();
    addChild(hoverBG, kZOverlay);
    auto prompt = engine::Label::createWithTTF("TAP TO FIGHT!", kPromptFont, 60);
    tapToFightLabel = prompt.get();
    tapToFightLabel->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    addChild(prompt, kZOverlay);

    // Counts opened fights, the first included, in a variable that outlives this screen, so a new
    // run continues the count. The third shows the interstitial and starts over at zero.
    adsCount += 1;
    isRewardDialogClicked = false;
    engine::log("Number of killing enemy: %d", adsCount);
    if (adsCount % 3 == 0) {
        AppManager::shared()->showInterstitialAdmob();
        adsCount = 0;
    }
}

void PlayScene::wonChallenge() {
    // Raised as the fight ends, so that a combo strike still on its way finds a different number
    // and hits nobody.
    endedFights += 1;
    mainBar->stopChallenge();
    isRunningIn = false;
    isFightStarted = false;
    isInputEnabled = false;
    enemy->die();
    showDialogLater(engine::makeRef<RewardDialog>());
}

void PlayScene::reward(int rewardTag) {
    // An unknown tag grants nothing, but the run still moves on. The effect may change the hero
    // and the combo power, and nextChallenge below then refreshes their labels.
    if (const Config::RewardOption* option = Config::rewardOptionByTag(rewardTag))
        option->effect(*player, comboPower);
    enemy->removeFromParent();
    enemy = nullptr;
    nextChallenge();
    playEffect(Sounds::kReward);
}

void PlayScene::playerDied() {
    endedFights += 1;
    // Paused and not stopped, unlike after a win: the cards and timers stay as they are, so that a
    // revived hero carries on with the same fight.
    mainBar->pauseChallenge();
    isInputEnabled = false;
    deathState = DeathState::Choosing;
    player->die();
    player->runAction(engine::MoveBy::create(0.3, {0.0f, -kHeroSink}));
    playEffect(Sounds::kLose);
}

void PlayScene::revive(int buttonTag) {
    if (buttonTag == Tags::kRevive) {
        engine::log("Zorvik: revive button clicked");
        // Set before asking: a host may answer inside the call.
        deathState = DeathState::AwaitingVideo;
        AppManager::shared()->showRewardedVideo(this);
    } else if (buttonTag == Tags::kGiveUp) {
        engine::log("Zorvik: dead button clicked");
        // gameOver returns at once unless the state is GivingUp or AwaitingVideo, so this has to
        // be set first.
        deathState = DeathState::GivingUp;
        gameOver();
    }
    playEffect(Sounds::kReward);
}

void PlayScene::playerRevived() {
    // Only the answer to a video request counts; a repeated or late report finds another state and
    // changes nothing.
    if (deathState != DeathState::AwaitingVideo) return;
    deathState = DeathState::Alive;
    player->health = player->maxHealth;
    updatePlayerUI();
    playerHealthBar->start();
    mainBar->resumeChallenge();
    // Needed by pauseAfterRevive below, which does nothing while input is off. isFightStarted is
    // still true from before the defeat.
    isInputEnabled = true;
    player->idle();
    player->runAction(engine::MoveBy::create(0, {0.0f, kHeroSink}));
    playEffect(Sounds::kReward);
    // Pauses the hero before its idle loop and rise get a step: it stays down until resume.
    pauseAfterRevive();
}

void PlayScene::gameOver() {
    // Reached by giving up or while a video request is open. Moving to Over makes a second call
    // harmless, so the scene changes only once.
    if (deathState != DeathState::AwaitingVideo && deathState != DeathState::GivingUp) return;
    deathState = DeathState::Over;
    mainBar->stopChallenge();
    isRunningIn = false;
    isFightStarted = false;
    isInputEnabled = false;
    SessionData* session = SessionData::getInstance();
    // The current enemy was not beaten, so a run that ends on level 7 records 6.
    session->enemiesSlain = level - 1;
    session->highestCombo = highestCombo;
    player->die();
    player->runAction(engine::MoveBy::create(0.3, {0.0f, -kHeroSink}));
    runAction(engine::Sequence::make(engine::DelayTime::create(0.5), engine::CallFunc::create([] {
                                         Ultils::changeScene(ResultScene::createScene());
                                     })));
    playEffect(Sounds::kLose);
}

// --- helpers -----------------------------------------------------------------------------

void PlayScene::showDialogLater(engine::RefPtr<engine::Node> dialog) {
    runAction(engine::Sequence::make(
        engine::DelayTime::create(1.0), engine::CallFunc::create([this, held = std::move(dialog)] {
            held->setPosition(visibleSize.width / 2, visibleSize.height / 2);
            addChild(held, kZDialog);
        })));
}

void PlayScene::playEffect(const char* file) const { SessionData::getInstance()->playEffect(file); }

void PlayScene::describe(engine::Properties& props) const {
    Layer::describe(props);
    props.add("level", level);
    props.add("comboPower", comboPower);
    props.add("highestCombo", highestCombo);
    props.add("isRunningIn", isRunningIn);
    props.add("isFightStarted", isFightStarted);
    props.add("isInputEnabled", isInputEnabled);
    props.add("normalMinDamage", normalMinDamage);
    props.add("normalMaxDamage", normalMaxDamage);
    props.add("normalHealth", normalHealth);
    props.add("bossMinDamage", bossMinDamage);
    props.add("bossMaxDamage", bossMaxDamage);
    props.add("bossHealth", bossHealth);
}

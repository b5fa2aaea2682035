// The fight screen: one run from the first run-in to game over. It owns the scenery, the
// hero, the current enemy, the timing bar, the gauges and the heads-up labels, turns the
// bar's reports into blows, and leads the run from challenge to challenge.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/ImageButton.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace engine {
class Properties;
class Touch;
}  // namespace engine

class ComboBar;
class Enemy;
class HeathBar;
class MainBar;
class Player;

// Fight openings since the last interstitial advert, counted across runs.
extern int adsCount;

class PlayScene : public engine::Layer {
public:
    // A scene holding one new play screen.
    static engine::RefPtr<engine::Scene> createScene();
    // Null when the layer cannot be initialised.
    static engine::RefPtr<PlayScene> create();

    // Builds nothing and loads nothing: create() runs init() after it. Tests use a bare
    // screen as the parent that the bar and the dialogs report to.
    PlayScene();
    ~PlayScene() override;

    void update(float dt) override;
    // Starts loading the fighters' sheets; initGame() runs when they are in.
    bool init() override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;

    void initGame();
    void startGame();

    // --- play loop ---------------------------------------------------------------------
    void updateBackground(float dt);
    void setUpTouchListener();
    void pauseGame();
    void resumeGame();
    void pauseCallback(engine::ImageButton* sender);
    void pauseAfterRevive();
    void resumeCallback(engine::ImageButton* sender);
    void quitCallback(engine::ImageButton* sender);

    // --- combat: reports from the bar ---------------------------------------------------
    void handlePlayerAttack(int cardTag);
    void handlePlayerBlock(int cardTag);
    void handlePlayerHit(int cardTag);
    void activeCombo();
    void addLabelEnemy(std::string text, bool highlight);
    void addLabelPlayer(std::string text, bool isBlock);
    void removeLabel(engine::Label* label);
    void updatePlayerUI();
    void updateEnemyUI();

    // --- challenge progression ----------------------------------------------------------
    void nextChallenge();
    void wonChallenge();
    void reward(int rewardTag);
    void playerDied();
    void revive(int buttonTag);
    // The host's reports on a rewarded video; each counts only while a video is awaited.
    void playerRevived();
    void gameOver();

    void describe(engine::Properties& props) const override;

    // Fields, read and written by the bar, the dialogs and the tests.
    engine::Size visibleSize;
    std::vector<engine::RefPtr<engine::Sprite>> backgrounds;
    // Children of this layer, named here but not owned.
    Player* player = nullptr;
    Enemy* enemy = nullptr;
    MainBar* mainBar = nullptr;
    ComboBar* comboBar = nullptr;
    engine::RefPtr<engine::Sprite> hoverBG;  // kept while it is off the layer
    engine::Label* tapToFightLabel = nullptr;
    engine::Sprite* comboTapArea = nullptr;
    int comboPower = 0;
    engine::Label* powerLabel = nullptr;
    int highestCombo = 0;
    int level = 0;
    engine::Label* levelLabel = nullptr;
    engine::Label* playerDamageLabel = nullptr;
    engine::Label* enemyDamageLabel = nullptr;
    HeathBar* playerHealthBar = nullptr;
    HeathBar* enemyHealthBar = nullptr;
    int normalMinDamage = 0;
    int normalMaxDamage = 0;
    int normalHealth = 0;
    int bossMinDamage = 0;
    int bossMaxDamage = 0;
    int bossHealth = 0;
    bool isRunningIn = false;
    bool isFightStarted = false;
    bool isInputEnabled = false;
    engine::Menu* pauseMenu = nullptr;

private:
    // Where the hero's death stands; guards the revive choice and the host's reports.
    enum class DeathState { Alive, Choosing, AwaitingVideo, GivingUp, Over };

    void openFight();        // end of the run-in: "TAP TO FIGHT!"
    void startFightOnTap();  // the first tap after the prompt
    void judgeTouches(const std::vector<engine::Touch*>& touches);
    void showPauseMenu();
    // `fight` is the number of fights that had ended when the strike was released.
    void comboImpact(int count, engine::Sprite* explosion,
                     const engine::WeakRef<engine::Action>& spin, int fight);
    void comboEnd(engine::Sprite* explosion, int fight);
    void damageEnemy(int damage);
    void growEnemyNumbers();
    void submitProgress(int slain);
    void updateProgressUI();  // the level and power labels
    void addFloatingLabel(const engine::RefPtr<engine::Label>& label, float fromX);
    void showDialogLater(engine::RefPtr<engine::Node> dialog);
    void playEffect(const char* file) const;

    DeathState deathState = DeathState::Alive;
    // Fights ended by a win or by the hero's fall; a strike acts only on the one it froze.
    int endedFights = 0;
};

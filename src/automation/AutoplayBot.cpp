// The autoplay bot's decisions.
#include "automation/AutoplayBot.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/ImageButton.h"
#include "engine/scene/NodeFinder.h"
#include "game/ComboBar.h"
#include "game/EnemyCard.h"
#include "game/MainBar.h"
#include "game/PlayScene.h"
#include "game/Player.h"
#include "game/PlayerCard.h"
#include "game/ReviveDialog.h"
#include "game/RewardDialog.h"
#include "game/Tags.h"

namespace automation {
namespace {

constexpr int kButtonCooldown = 30;

bool overlapsPicker(const MainBar& bar, const engine::Sprite& card) {
    return bar.picker && bar.picker->getBoundingBox().intersectsRect(card.getBoundingBox());
}

template <class T>
T* childOfType(const engine::Node& node) {
    for (const auto& child : node.getChildren()) {
        if (auto* t = dynamic_cast<T*>(child.get())) return t;
    }
    return nullptr;
}

}  // namespace

AutoplayBot::AutoplayBot(app::AutoplayMode mode, uint32_t seed) : mode_(mode), rng_(seed) {}

void AutoplayBot::tap(engine::Engine& engine, engine::Vec2 p, int cooldown) {
    engine.events().injectTap(p);
    cooldown_ = cooldown;
}

bool AutoplayBot::tapShowing(engine::Engine& engine, const char* name, int cooldown) {
    const auto centre =
        engine::NodeFinder::centreOf(engine::NodeFinder::topmostShowing(engine.director(), name));
    if (!centre) return false;
    tap(engine, *centre, cooldown);
    return true;
}

void AutoplayBot::beforeFrame(engine::Engine& engine) {
    if (cooldown_ > 0) {
        --cooldown_;
        return;
    }
    auto& director = engine.director();
    if (director.isInTransition() || !director.isAnimating() || engine.events().hasPending())
        return;
    if (handleOverlay(engine)) return;
    engine::Scene* scene = director.getRunningScene();
    if (!scene || scene->getChildren().empty()) return;
    engine::Node* layer = scene->getChildren().front().get();
    if (auto* play = dynamic_cast<PlayScene*>(layer)) {
        playFight(engine, *play);
        return;
    }
    const std::string screen = layer->className();
    if (screen == "SplashScene" || screen == "TutorialScene") {
        tapShowing(engine, "play button.png", kButtonCooldown);
    } else if (screen == "ResultScene") {
        tapShowing(engine, "retry.png", kButtonCooldown);
    }
}

bool AutoplayBot::handleOverlay(engine::Engine& engine) {
    engine::Scene* overlay = engine.director().getOverlayScene();
    if (!overlay) return false;
    for (const auto& child : overlay->getChildren()) {
        const std::string kind = child->className();
        if (kind == "RewardedVideoOverlay") return true;  // watch it to the end
        if (kind == "InterstitialAdvert" || kind == "LeaderboardPanel") {
            if (auto* close = engine::NodeFinder::topmostButton(*child)) {
                tap(engine, *engine::NodeFinder::centreOf(close), kButtonCooldown);
            }
            return true;
        }
    }
    return false;
}

void AutoplayBot::track(const PlayScene& scene) {
    if (&scene != run_) {
        slainBefore_ += slainThisRun_;
        slainThisRun_ = 0;
        run_ = &scene;
    }
    challenges_ = std::max(challenges_, scene.level);
    slainThisRun_ = std::max(slainThisRun_, scene.level - 1);
    highestCombo_ = std::max(highestCombo_, scene.highestCombo);
}

void AutoplayBot::playFight(engine::Engine& engine, PlayScene& scene) {
    if (!scene.mainBar) return;  // still loading
    track(scene);
    if (scene.pauseMenu && scene.pauseMenu->isRunning()) {
        tapShowing(engine, "resume button.png", kButtonCooldown);
        return;
    }
    if (handleDialogs(engine, scene)) return;
    if (!scene.isInputEnabled || scene.isRunningIn) return;
    if (!scene.isFightStarted) {
        tap(engine, engine::Vec2(scene.visibleSize.width / 2, scene.visibleSize.height * 0.6f), 0);
        return;
    }
    if (scene.comboBar && scene.comboBar->comboCount >= 5 && scene.comboTapArea) {
        tap(engine, *engine::NodeFinder::centreOf(scene.comboTapArea), 0);
        return;
    }
    if (wantsToTap(*scene.mainBar))
        tap(engine, engine::Vec2(scene.visibleSize.width / 2, scene.visibleSize.height * 0.6f), 0);
}

bool AutoplayBot::handleDialogs(engine::Engine& engine, PlayScene& scene) {
    if (auto* dialog = childOfType<RewardDialog>(scene); dialog && dialog->isRunning()) {
        if (auto* button =
                engine::NodeFinder::buttonWithTag(*dialog, chooseReward(scene, *dialog))) {
            tap(engine, *engine::NodeFinder::centreOf(button), kButtonCooldown);
        }
        return true;
    }
    if (auto* dialog = childOfType<ReviveDialog>(scene); dialog && dialog->isRunning()) {
        const bool giveUp = mode_ == app::AutoplayMode::Random &&
                            std::uniform_int_distribution<int>(0, 2)(rng_) == 0;
        if (auto* button = engine::NodeFinder::buttonWithTag(
                *dialog, giveUp ? Tags::kGiveUp : Tags::kRevive)) {
            tap(engine, *engine::NodeFinder::centreOf(button), kButtonCooldown * 2);
            if (!giveUp) ++revives_;
        }
        return true;
    }
    return false;
}

bool AutoplayBot::wantsToTap(const MainBar& bar) {
    if (mode_ == app::AutoplayMode::Random)
        return std::uniform_int_distribution<int>(0, 14)(rng_) == 0;
    // The bar judges enemy cards first, so any active one under the picker is a block, and
    // otherwise an active player card under it is an attack; anything else would be a miss.
    for (const auto& card : bar.enemyCards) {
        if (card->isActive && overlapsPicker(bar, *card)) return true;
    }
    for (const auto& card : bar.playerCards) {
        if (card->isActive && overlapsPicker(bar, *card)) return true;
    }
    return false;
}

int AutoplayBot::chooseReward(const PlayScene& scene, const engine::Node& dialog) const {
    const bool hurt = scene.player && scene.player->health * 2 < scene.player->maxHealth;
    const int preference[] = {hurt ? Tags::kRewardHeal : Tags::kRewardDamage,
                              Tags::kRewardDamage,
                              Tags::kRewardMaxDamage,
                              Tags::kRewardMaxHealth,
                              Tags::kRewardComboPower,
                              Tags::kRewardHeal};
    for (int tag : preference) {
        if (engine::NodeFinder::buttonWithTag(dialog, tag)) return tag;
    }
    return Tags::kRewardDamage;
}

std::string AutoplayBot::summary(long frames) const {
    return "autoplay: challenges=" + std::to_string(challenges_) +
           " slain=" + std::to_string(slain()) + " highestCombo=" + std::to_string(highestCombo_) +
           " revives=" + std::to_string(revives_) + " frames=" + std::to_string(frames);
}

}  // namespace automation

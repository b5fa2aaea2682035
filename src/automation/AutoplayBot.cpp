// The autoplay bot's decisions.
#include "automation/AutoplayBot.h"

#include <algorithm>

#include "app/ScreenProbe.h"
#include "engine/Engine.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/ImageButton.h"
#include "engine/scene/NodeFinder.h"
#include "game/MainBar.h"
#include "game/PlayScene.h"
#include "game/Player.h"
#include "game/ReviveDialog.h"
#include "game/RewardDialog.h"
#include "game/Tags.h"

using app::ScreenProbe;

namespace automation {
namespace {

// Counted in beforeFrame() calls: after a tap that sets 30, the next 30 calls return early and the
// 31st looks at the screen again.
constexpr int kButtonCooldown = 30;

}  // namespace

// The seed fixes the generator's sequence, so a random run repeats its choices as long as it meets
// the same screens on the same frames.
AutoplayBot::AutoplayBot(app::AutoplayMode mode, uint32_t seed) : mode_(mode), rng_(seed) {}

// Sets the cooldown rather than adding to it; 0 lets the very next call act.
void AutoplayBot::tap(engine::Engine& engine, engine::Vec2 p, int cooldown) {
    engine.events().injectTap(p);
    cooldown_ = cooldown;
}

bool AutoplayBot::tapShowing(engine::Engine& engine, const char* name, int cooldown) {
    const auto centre =
        engine::NodeFinder::centreOf(engine::NodeFinder::topmostShowing(engine.director(), name));
    // With nothing of that name showing, no cooldown is set, so the search is repeated on the next
    // call.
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
    // Input still queued holds the bot back, so its taps never pile up, and no tap is spent on a
    // screen that is changing or standing still.
    if (director.isInTransition() || !director.isAnimating() || engine.events().hasPending())
        return;
    const ScreenProbe probe(director);
    // Panels come before the screen because they take every touch: a tap meant for the game
    // underneath would land on them.
    if (handleHostPanel(engine, probe)) return;
    switch (probe.screen()) {
    case ScreenProbe::Screen::Fight: playFight(engine, probe); break;
    case ScreenProbe::Screen::Home:
    case ScreenProbe::Screen::Tutorial:
        tapShowing(engine, "play button.png", kButtonCooldown);
        break;
    case ScreenProbe::Screen::Result: tapShowing(engine, "retry.png", kButtonCooldown); break;
    case ScreenProbe::Screen::Settings:
    case ScreenProbe::Screen::None: break;
    }
}

bool AutoplayBot::handleHostPanel(engine::Engine& engine, const ScreenProbe& probe) {
    const ScreenProbe::Panel panel = probe.hostPanel();
    switch (panel.kind) {
    case ScreenProbe::PanelKind::Video: return true;  // watch it to the end
    case ScreenProbe::PanelKind::Advert:
    case ScreenProbe::PanelKind::Leaderboard:
        if (auto* close = engine::NodeFinder::topmostButton(*panel.node))
            tap(engine, *engine::NodeFinder::centreOf(close), kButtonCooldown);
        // True even when no button was found: the panel still covers the game, so the bot waits
        // rather than playing on beneath it.
        return true;
    case ScreenProbe::PanelKind::Link:  // the bot never opens one
    case ScreenProbe::PanelKind::None: break;
    }
    return false;
}

void AutoplayBot::track(const PlayScene& scene) {
    // A different scene means a new run, so the last run's count must be banked before the maximum
    // below is taken. Reaching level 4 counts 3 slain; reaching level 3 in the next run adds 2, so
    // slain() gives 5 while challenges_ stays 4.
    if (&scene != run_) {
        slainBefore_ += slainThisRun_;
        slainThisRun_ = 0;
        run_ = &scene;
    }
    challenges_ = std::max(challenges_, scene.level);
    slainThisRun_ = std::max(slainThisRun_, scene.level - 1);
    highestCombo_ = std::max(highestCombo_, scene.highestCombo);
}

void AutoplayBot::playFight(engine::Engine& engine, const ScreenProbe& probe) {
    PlayScene* scene = probe.builtFight();
    if (!scene) return;  // still loading
    track(*scene);
    if (probe.isPauseMenuShown()) {
        tapShowing(engine, "resume button.png", kButtonCooldown);
        return;
    }
    // Boards are asked about before isFightOpen(): one that stands while the fight is held would
    // otherwise never get its tap.
    if (handleBoards(engine, probe, *scene) || !probe.isFightOpen()) return;
    // The prompt needs a tap whatever the cards are doing, so wantsToTap() is not consulted here.
    if (probe.phase() == ScreenProbe::Phase::Prompt) {
        tapTheFight(engine, probe);
        return;
    }
    // A full combo goes ahead of the cards. The gauge is checked too because it may be missing.
    if (const auto gauge = probe.comboGauge(); gauge && probe.isComboFull()) {
        tap(engine, *gauge, 0);
        return;
    }
    if (wantsToTap(*scene->mainBar)) tapTheFight(engine, probe);
}

void AutoplayBot::tapTheFight(engine::Engine& engine, const ScreenProbe& probe) {
    // When buttons cover all the candidate points, the tap is dropped and the next call tries
    // again.
    if (const auto point = probe.freePoint()) tap(engine, *point, 0);
}

bool AutoplayBot::handleBoards(engine::Engine& engine, const ScreenProbe& probe,
                               const PlayScene& scene) {
    if (const RewardDialog* dialog = probe.rewardBoard()) {
        if (auto* button =
                engine::NodeFinder::buttonWithTag(*dialog, chooseReward(scene, *dialog))) {
            tap(engine, *engine::NodeFinder::centreOf(button), kButtonCooldown);
        }
        // A board without the wanted button still ends the turn, so no tap falls on the fight
        // behind it.
        return true;
    }
    if (const ReviveDialog* dialog = probe.reviveBoard()) {
        // One of three equally likely draws gives up, in random mode only; the && keeps the other
        // modes from drawing a number at all.
        const bool giveUp = mode_ == app::AutoplayMode::Random &&
                            std::uniform_int_distribution<int>(0, 2)(rng_) == 0;
        if (auto* button = engine::NodeFinder::buttonWithTag(
                *dialog, giveUp ? Tags::kGiveUp : Tags::kRevive)) {
            tap(engine, *engine::NodeFinder::centreOf(button), kButtonCooldown * 2);
            // Counted when the button is tapped, without waiting to see the hero stand again.
            if (!giveUp) ++revives_;
        }
        return true;
    }
    return false;
}

// Random mode draws 0 to 14 and taps on 0, one call in fifteen, or about four taps a second at 60
// calls a second.
bool AutoplayBot::wantsToTap(const MainBar& bar) {
    if (mode_ == app::AutoplayMode::Random)
        return std::uniform_int_distribution<int>(0, 14)(rng_) == 0;
    // Whatever card a tap would judge is worth the tap (an enemy card a block, a player card
    // an attack); with none under the picker it would be a miss.
    auto judged = [&bar](const auto& card) { return bar.isUnderPicker(*card, card->isActive); };
    return std::any_of(bar.enemyCards.begin(), bar.enemyCards.end(), judged) ||
           std::any_of(bar.playerCards.begin(), bar.playerCards.end(), judged);
}

int AutoplayBot::chooseReward(const PlayScene& scene, const engine::Node& dialog) const {
    // Hurt means strictly below half: 49 of 100 is hurt, 50 of 100 is not. A missing player counts
    // as not hurt.
    const bool hurt = scene.player && scene.player->health * 2 < scene.player->maxHealth;
    // The first entry depends on health and the rest is a fixed order, so one tag appears twice;
    // the repeat changes nothing, as the first tag with a button wins.
    const int preference[] = {hurt ? Tags::kRewardHeal : Tags::kRewardDamage,
                              Tags::kRewardDamage,
                              Tags::kRewardMaxDamage,
                              Tags::kRewardMaxHealth,
                              Tags::kRewardComboPower,
                              Tags::kRewardHeal};
    for (int tag : preference) {
        if (engine::NodeFinder::buttonWithTag(dialog, tag)) return tag;
    }
    // Reached when the dialog has none of these buttons; handleBoards() then finds no button for
    // this tag either and only waits.
    return Tags::kRewardDamage;
}

std::string AutoplayBot::summary(long frames) const {
    return "autoplay: challenges=" + std::to_string(challenges_) +
           " slain=" + std::to_string(slain()) + " highestCombo=" + std::to_string(highestCombo_) +
           " revives=" + std::to_string(revives_) + " frames=" + std::to_string(frames);
}

}  // namespace automation

// The invariants, each with the exact rule it enforces.
#include "monkey/InvariantChecker.h"

#include <cstdio>

#include "app/ScreenProbe.h"
#include "engine/Engine.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "game/ComboBar.h"
#include "game/Enemy.h"
#include "game/HeathBar.h"
#include "game/MainBar.h"
#include "game/PlayScene.h"
#include "game/Player.h"
#include "game/ReviveDialog.h"
#include "game/RewardDialog.h"

namespace monkey {
namespace {

constexpr int kMaxPlayerCards = 5;
constexpr float kPickerMargin = 35.0f;
constexpr int kPickerMovesLeft = 1;
constexpr int kPickerMovesRight = 2;
constexpr float kLowestPickerSpeed = 5.0f;
// Raised by 0.7 while below 15.0: fifteen steps from 5.0.
constexpr float kHighestPickerSpeed = 15.5f;
constexpr float kSpeedSlack = 1e-3f;  // fifteen float additions of 0.7

std::string text(const char* format, double a, double b = 0, double c = 0, double d = 0) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format, a, b, c, d);
    return buffer;
}

const char* flagsName(bool runningIn, bool fightStarted, bool inputEnabled) {
    static const char* const names[8] = {"(F,F,F)", "(F,F,T)", "(F,T,F)", "(F,T,T)",
                                         "(T,F,F)", "(T,F,T)", "(T,T,F)", "(T,T,T)"};
    return names[(runningIn ? 4 : 0) + (fightStarted ? 2 : 0) + (inputEnabled ? 1 : 0)];
}

}  // namespace

InvariantChecker::InvariantChecker(engine::Engine& engine)
    : engine_(engine), errorsSeen_(engine.log().errorCount()) {}

PlayScene* InvariantChecker::builtPlayScreen(engine::Scene* scene) {
    return app::ScreenProbe::builtFightOf(scene);
}

std::optional<Violation> InvariantChecker::afterFrame() {
    if (auto v = checkScenes()) return v;
    const engine::Director& director = engine_.director();
    for (engine::Scene* scene : {director.getRunningScene(), director.getOutgoingScene()})
        if (auto v = checkFight(scene)) return v;
    return checkLog();
}

std::optional<Violation> InvariantChecker::afterEvent(long event) {
    if (auto v = afterFrame()) return v;
    const engine::Director& director = engine_.director();
    if (auto v = census_.survey(director)) return v;
    if (auto v = census_.checkReleased(director)) return v;
    return checkHomeBaseline(event);
}

// One scene runs; a second one only fades out during a transition, and each holds its
// screen's one layer.
std::optional<Violation> InvariantChecker::checkScenes() const {
    const char* rule = "exactly one running scene";
    const engine::Director& director = engine_.director();
    engine::Scene* running = director.getRunningScene();
    engine::Scene* outgoing = director.getOutgoingScene();
    if (!running) return Violation{rule, "no scene is running"};
    if (!running->isRunning()) return Violation{rule, "the running scene is not marked running"};
    if (director.isInTransition() != (outgoing != nullptr))
        return Violation{rule, director.isInTransition()
                                   ? "a transition without an outgoing scene"
                                   : "an outgoing scene outside a transition"};
    if (outgoing == running) return Violation{rule, "the outgoing scene is the running one"};
    for (engine::Scene* scene : {running, outgoing}) {
        if (!scene) continue;
        const auto& children = scene->getChildren();
        if (children.size() != 1 || !dynamic_cast<engine::Layer*>(children.front().get()))
            return Violation{rule, "a scene holds " + std::to_string(children.size()) +
                                       " children instead of its screen's one layer"};
    }
    return std::nullopt;
}

std::optional<Violation> InvariantChecker::checkFight(engine::Scene* scene) const {
    const PlayScene* screen = builtPlayScreen(scene);
    if (!screen) return std::nullopt;
    for (auto check :
         {checkHealth, checkCombo, checkPlayerCards, checkPicker, checkFlags, checkBoards})
        if (auto v = check(*screen)) return v;
    return std::nullopt;
}

// 0 <= health <= maxHealth for the hero and the enemy; neither gauge shows a negative value.
std::optional<Violation> InvariantChecker::checkHealth(const PlayScene& screen) {
    const char* rule = "health never negative";
    const Player& hero = *screen.player;
    if (hero.health < 0 || hero.health > hero.maxHealth)
        return Violation{rule, text("hero health %.0f of %.0f", hero.health, hero.maxHealth)};
    if (const Enemy* enemy = screen.enemy;
        enemy && (enemy->health < 0 || enemy->health > enemy->maxHealth))
        return Violation{rule, text("enemy health %.0f of %.0f", enemy->health, enemy->maxHealth)};
    for (const HeathBar* gauge : {screen.playerHealthBar, screen.enemyHealthBar})
        if (gauge->currentValue < 0 || gauge->displayedValue < 0)
            return Violation{rule, text("a health gauge holds %.1f and shows %.1f",
                                        gauge->currentValue, gauge->displayedValue)};
    return std::nullopt;
}

// 0 <= comboCount <= highestCombo (every rise of the count updates the highest); the
// gauge's shown count is never negative.
std::optional<Violation> InvariantChecker::checkCombo(const PlayScene& screen) {
    const char* rule = "combo count never negative";
    const ComboBar& gauge = *screen.comboBar;
    if (gauge.comboCount < 0 || gauge.comboCount > screen.highestCombo)
        return Violation{rule, text("combo count %.0f, highest combo %.0f", gauge.comboCount,
                                    screen.highestCombo)};
    if (gauge.displayedCount < 0)
        return Violation{rule, text("the gauge shows %.0f", gauge.displayedCount)};
    return std::nullopt;
}

// At most five cards in the bar's player-card list, and each of them is on the bar. Cards
// that were judged squeeze out for 0.12 s off the list; they do not count.
std::optional<Violation> InvariantChecker::checkPlayerCards(const PlayScene& screen) {
    const char* rule = "at most five player cards";
    const MainBar& bar = *screen.mainBar;
    if (bar.playerCards.size() > kMaxPlayerCards)
        return Violation{rule, std::to_string(bar.playerCards.size()) + " player cards on the bar"};
    for (const auto& card : bar.playerCards)
        if (card->getParent() != &bar)
            return Violation{rule, "a listed player card is not on the bar"};
    return std::nullopt;
}

// The step clamps and turns in the frame that overshoots, so at the end of every frame
// 35 <= x <= W - 35 (W the bar's width), the direction tag is 1 (left) or 2 (right), and
// the speed lies in 5.0 .. 15.5.
std::optional<Violation> InvariantChecker::checkPicker(const PlayScene& screen) {
    const char* rule = "picker within its margins";
    const MainBar& bar = *screen.mainBar;
    const float x = bar.picker->getPositionX();
    const float right = bar.getContentSize().width - kPickerMargin;
    if (x < kPickerMargin || x > right)
        return Violation{rule,
                         text("picker at x = %.2f, outside %.0f .. %.0f", x, kPickerMargin, right)};
    const int tag = bar.picker->getTag();
    if (tag != kPickerMovesLeft && tag != kPickerMovesRight)
        return Violation{rule, text("picker direction tag %.0f", tag)};
    if (bar.pickerSpeed < kLowestPickerSpeed - kSpeedSlack ||
        bar.pickerSpeed > kHighestPickerSpeed + kSpeedSlack)
        return Violation{rule, text("picker speed %.3f", bar.pickerSpeed)};
    return std::nullopt;
}

// (isRunningIn, isFightStarted, isInputEnabled) is one of the play loop's phases: run-in
// (T,F,F); waiting for the tap (F,F,T); fighting (F,T,T); combo strike, paused or hero down
// (F,T,F); won or game over (F,F,F). The bar moves its picker and cards only while fighting.
std::optional<Violation> InvariantChecker::checkFlags(const PlayScene& screen) {
    const char* rule = "flags in a phase of the play loop";
    const bool runningIn = screen.isRunningIn;
    const bool started = screen.isFightStarted;
    const bool input = screen.isInputEnabled;
    if (runningIn && (started || input))
        return Violation{rule,
                         std::string("flags (isRunningIn, isFightStarted, isInputEnabled) = ") +
                             flagsName(runningIn, started, input)};
    if (screen.mainBar->isPlaying && !(started && input))
        return Violation{
            rule, std::string("the bar runs in phase ") + flagsName(runningIn, started, input)};
    return std::nullopt;
}

// At most one board on the play screen, reward or revive, never both; and a board waiting
// for its press (not sliding away) only while the fight takes no taps: the reward board
// after a win, the revive board while the hero is down.
std::optional<Violation> InvariantChecker::checkBoards(const PlayScene& screen) {
    const char* rule = "at most one reward or revive board";
    int rewardBoards = 0;
    int reviveBoards = 0;
    bool waiting = false;
    for (const auto& child : screen.getChildren()) {
        const bool reward = dynamic_cast<const RewardDialog*>(child.get()) != nullptr;
        const bool revive = dynamic_cast<const ReviveDialog*>(child.get()) != nullptr;
        rewardBoards += reward;
        reviveBoards += revive;
        if ((reward || revive) && child->getNumberOfRunningActions() == 0) waiting = true;
    }
    if (rewardBoards + reviveBoards > 1)
        return Violation{rule,
                         text("%.0f reward and %.0f revive boards up", rewardBoards, reviveBoards)};
    if (waiting && screen.isInputEnabled)
        return Violation{rule, std::string(rewardBoards ? "a reward" : "a revive") +
                                   " board waits for a press while the fight takes taps"};
    return std::nullopt;
}

std::optional<Violation> InvariantChecker::checkLog() {
    const size_t errors = engine_.log().errorCount();
    if (errors == errorsSeen_) return std::nullopt;
    errorsSeen_ = errors;
    const auto& lines = engine_.log().lines();
    return Violation{"no error logged", lines.empty() ? std::string("(log empty)") : lines.back()};
}

bool InvariantChecker::isHomeSettled() const {
    const app::ScreenProbe probe(engine_.director());
    if (probe.screen() != app::ScreenProbe::Screen::Home || !engine_.isIdle()) return false;
    for (const auto& child : probe.layer()->getChildren())
        if (dynamic_cast<const engine::Menu*>(child.get())) return true;
    return false;
}

// Once the home screen is built and nothing loads or fades, the nodes alive (all seen on
// screen at some time, less the overlay's) are exactly as many as the first time.
std::optional<Violation> InvariantChecker::checkHomeBaseline(long event) {
    if (!isHomeSettled()) return std::nullopt;
    const size_t live = census_.liveNodes();
    if (!homeBaseline_) {
        homeBaseline_ = live;
        baselineEvent_ = event;
        return std::nullopt;
    }
    ++homeComparisons_;
    if (live == *homeBaseline_) return std::nullopt;
    return Violation{"live nodes back to baseline on the home screen",
                     std::to_string(live) + " live nodes on the home screen, baseline " +
                         std::to_string(*homeBaseline_) + " (taken at event " +
                         std::to_string(baselineEvent_) + ")"};
}

}  // namespace monkey

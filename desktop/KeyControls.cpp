// Keys to taps. Each screen is recognised by its layer and each button by the picture the
// player sees on it, so the keys follow the screens without the screens knowing of keys.
#include "desktop/KeyControls.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/Engine.h"
#include "engine/scene/ImageButton.h"
#include "engine/scene/NodeFinder.h"
#include "game/ComboBar.h"
#include "game/PlayScene.h"
#include "game/ReviveDialog.h"
#include "game/RewardDialog.h"

using engine::Key;
using engine::NodeFinder;
using engine::Vec2;

namespace {

bool isOneOf(Key key, std::initializer_list<Key> keys) { return std::find(keys.begin(), keys.end(), key) != keys.end(); }

// The centre of the topmost visible node showing `picture`, on any scene shown.
std::optional<Vec2> shown(engine::Engine& engine, const char* picture) {
    return NodeFinder::centreOf(NodeFinder::topmostShowing(engine.director(), picture));
}

// Looks at direct children only and returns the first one of type T that is running, so a dialog
// that is attached but not running is passed over. The result is a plain borrowed pointer, null
// when there is none.
template <class T>
T* runningChild(const engine::Node& node) {
    for (const auto& child : node.getChildren()) {
        if (auto* t = dynamic_cast<T*>(child.get()); t && t->isRunning()) return t;
    }
    return nullptr;
}

// The dialog's buttons as the player reads them, top first.
std::optional<Vec2> nthButtonFromTop(const engine::Node& dialog, int n) {
    // The order buttonsIn returns is not relied on. World y grows upwards, so sorting by falling
    // midY puts the top button at index 0, whatever order the dialog added its buttons in.
    std::vector<engine::ImageButton*> buttons = NodeFinder::buttonsIn(dialog);
    std::sort(buttons.begin(), buttons.end(), [](auto* a, auto* b) {
        return a->getWorldBoundingBox().midY() > b->getWorldBoundingBox().midY();
    });
    // A dialog with fewer buttons than the key asks for gives no point: with two buttons, Digit3
    // arrives as n = 2 and nothing is tapped.
    if (n < 0 || n >= static_cast<int>(buttons.size())) return std::nullopt;
    return NodeFinder::centreOf(buttons[n]);
}

// Digit1 gives 0 and Digit3 gives 2. This holds only while the digit keys stand in a row in the
// Key enum, and the caller must have checked the range first.
int digitIndex(Key key) { return static_cast<int>(key) - static_cast<int>(Key::Digit1); }

}  // namespace

void KeyControls::install(engine::Engine& engine) {
    // The handler keeps a reference to the engine whose event queue holds it, so it must not be
    // called once that engine is gone.
    engine.events().setKeyHandler(kHandlerName, [&engine](Key key) { return press(engine, key); });
}

// Turns a key into a tap at the point target finds, and reports whether there was one. A key with
// no meaning on the current screen injects nothing and returns false.
bool KeyControls::press(engine::Engine& engine, Key key) {
    if (const std::optional<Vec2> point = target(engine, key)) {
        engine.events().injectTap(*point, kTouchId);
        return true;
    }
    return false;
}

// The screen is named by the class of the running scene's first child, so that child must stay the
// screen's own layer. No scene, or a scene without children, gives an empty name.
std::string KeyControls::screenName(engine::Engine& engine) {
    engine::Scene* scene = engine.director().getRunningScene();
    if (!scene || scene->getChildren().empty()) return {};
    return scene->getChildren().front()->className();
}

std::optional<Vec2> KeyControls::target(engine::Engine& engine, Key key) {
    const std::string screen = screenName(engine);
    // This return also guards the next line, which dereferences the running scene and its first
    // child without checking either.
    if (screen.empty()) return std::nullopt;
    engine::Node& layer = *engine.director().getRunningScene()->getChildren().front();
    // The same key can mean different things by screen: M is more games at home, the music switch
    // in the settings and the menu after a fight.
    const bool confirm = isOneOf(key, {Key::Enter, Key::Space});
    if (screen == "SplashScene") {
        if (confirm || key == Key::P) return shown(engine, "play button.png");
        if (key == Key::S) return shown(engine, "setting button.png");
        if (key == Key::L) return shown(engine, "leader board button.png");
        if (key == Key::M) return shown(engine, "more games button.png");
    } else if (screen == "TutorialScene") {
        if (confirm || key == Key::P) return shown(engine, "play button.png");
    } else if (screen == "SettingScene") {
        if (isOneOf(key, {Key::Back, Key::Backspace})) return shown(engine, "back.png");
        if (key == Key::M) return settingsSwitch(layer, "Music.png");
        if (key == Key::S) return settingsSwitch(layer, "Sound.png");
    } else if (screen == "ResultScene") {
        if (confirm || key == Key::R) return shown(engine, "retry.png");
        if (isOneOf(key, {Key::Back, Key::M})) return shown(engine, "menu button.png");
    } else if (screen == "PlayScene") {
        return fightTarget(engine, layer, key);
    }
    return std::nullopt;
}

std::optional<Vec2> KeyControls::fightTarget(engine::Engine& engine, engine::Node& layer, Key key) {
    // The cast is unchecked. It is valid because target comes here only after matching the layer's
    // class name to PlayScene.
    auto& fight = static_cast<PlayScene&>(layer);
    // The pause menu must be tested before the plain fight keys: Back and P resume while it runs,
    // but would look for the pause button further down.
    if (fight.pauseMenu && fight.pauseMenu->isRunning()) {
        if (isOneOf(key, {Key::Back, Key::P})) return shown(engine, "resume button.png");
        if (key == Key::Q) return shown(engine, "quit button.png");
    }
    if (const auto* reward = runningChild<RewardDialog>(fight)) {
        if (key >= Key::Digit1 && key <= Key::Digit3) return nthButtonFromTop(*reward, digitIndex(key));
    }
    if (const auto* revive = runningChild<ReviveDialog>(fight)) {
        // The revive board's buttons are told apart by position alone, so moving one above the
        // other would swap what R and G do.
        if (key == Key::R || key == Key::Digit1) return nthButtonFromTop(*revive, 0);
        if (key == Key::G || key == Key::Digit2) return nthButtonFromTop(*revive, 1);
    }
    if (isOneOf(key, {Key::Back, Key::P})) return shown(engine, "pause button.png");
    if (isOneOf(key, {Key::Space, Key::Enter})) return freePoint(engine);
    if (key == Key::C && fight.comboTapArea) return NodeFinder::centreOf(fight.comboTapArea);
    return std::nullopt;
}

// A switch row: the caption picture, then its ON and OFF pictures on the same line. The
// key taps the picture that changes the switch, as a player turning it would.
std::optional<Vec2> KeyControls::settingsSwitch(engine::Node& layer, const char* caption) {
    // Both switches use the same ON and OFF pictures, so the caption's height decides which row is
    // meant. The search stays inside the layer and leaves the overlay out.
    const auto captionCentre = NodeFinder::centreOf(NodeFinder::topmostShowing(layer, caption));
    if (!captionCentre) return std::nullopt;
    auto inRow = [&](const char* picture) -> std::optional<Vec2> {
        for (const engine::Node* node : NodeFinder::allShowing(layer, picture)) {
            const Vec2 centre = *NodeFinder::centreOf(node);
            // Centres less than one unit apart in height count as one row: with the caption at y
            // 300, a picture at 300.4 matches and one at 220 does not.
            if (std::fabs(centre.y - captionCentre->y) < 1.0f) return centre;
        }
        return std::nullopt;
    };
    if (auto off = inRow("off.png")) return off;  // the switch is on
    return inRow("on copy.png");
}

// A tap on the fight itself lands anywhere but on a button; the first of these points
// that no shown button covers.
std::optional<Vec2> KeyControls::freePoint(engine::Engine& engine) {
    const engine::Size screen = engine.director().getVisibleSize();
    // Tried in order, the first being preferred. On a 1136 by 640 screen they are (568, 384),
    // (568, 620), (20, 320) and (1116, 20).
    const Vec2 candidates[] = {{screen.width / 2, screen.height * 0.6f},
                               {screen.width / 2, screen.height - 20},
                               {20, screen.height / 2},
                               {screen.width - 20, 20}};
    std::vector<engine::ImageButton*> buttons;
    // Buttons of the overlay count as well as those of the running scene, since either could lie
    // over the point. Either scene may be null.
    for (engine::Node* root : {static_cast<engine::Node*>(engine.director().getOverlayScene()),
                               static_cast<engine::Node*>(engine.director().getRunningScene())}) {
        if (!root) continue;
        const auto more = NodeFinder::buttonsIn(*root);
        buttons.insert(buttons.end(), more.begin(), more.end());
    }
    for (const Vec2& point : candidates) {
        const bool covered = std::any_of(buttons.begin(), buttons.end(), [&](engine::ImageButton* b) {
            return b->getWorldBoundingBox().containsPoint(point);
        });
        if (!covered) return point;
    }
    // With all four points covered no tap is made, rather than one that would press a button.
    return std::nullopt;
}

std::string KeyControls::help() {
    // Written by hand, so a key changed in target or fightTarget has to be changed here too.
    return
        "  home          Enter, Space or P: play   S: settings   L: leaderboard   M: more games\n"
        "  tutorial      Enter, Space or P: the play button\n"
        "  settings      M: switch the music   S: switch the sound   Escape or Backspace: back\n"
        "  fight         Space or Enter: judge the card under the picker   C: the full combo gauge\n"
        "                Escape or P: pause, and resume from the pause menu   Q: quit (paused)\n"
        "  reward board  1, 2, 3: the rewards from the top\n"
        "  revive board  R or 1: revive   G or 2: give up\n"
        "  result        Enter, Space or R: retry   Escape or M: menu\n"
        "  adverts       Escape, Enter or Space: the skip or close button\n";
}

// Keys to taps through one table. The screen probe says which screen is showing, and each
// button is found by the picture the player sees on it, so the keys follow the screens
// without the screens knowing of keys.
#include "controls/KeyControls.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/ScreenProbe.h"
#include "engine/Engine.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/ImageButton.h"
#include "engine/scene/NodeFinder.h"
#include "game/ReviveDialog.h"
#include "game/RewardDialog.h"

using app::ScreenProbe;
using engine::Key;
using engine::NodeFinder;
using engine::Vec2;

namespace controls {
namespace {

using Aim = KeyControls::Aim;
using Binding = KeyControls::Binding;
using Screen = KeyControls::Screen;

// Turns a key into a tap at the point on the screen it stands for. `install` registers `press`
// with the engine's events; `press` first looks for a row that quits, then asks `target` for a
// point and injects a tap there. Both lookups probe the screen afresh and walk the table from the
// top, so the order of the rows is their priority and nothing is remembered between presses. The
// help text is built from the same table.
bool isOneOf(Key key, const std::vector<Key>& keys) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// The centre of the topmost visible node showing `picture`, on any scene shown.
std::optional<Vec2> shown(engine::Engine& engine, const char* picture) {
    return NodeFinder::centreOf(NodeFinder::topmostShowing(engine.director(), picture));
}

// The dialog's buttons as the player reads them, top first.
std::optional<Vec2> nthButtonFromTop(const engine::Node& dialog, int n) {
    std::vector<engine::ImageButton*> buttons = NodeFinder::buttonsIn(dialog);
    // World y grows upwards, so the greater middle comes first. Boxes in world units make buttons
    // under different parents comparable; two at the same height have no fixed order.
    std::sort(buttons.begin(), buttons.end(), [](auto* a, auto* b) {
        return a->getWorldBoundingBox().midY() > b->getWorldBoundingBox().midY();
    });
    // A key may ask for more buttons than the board has: with two rewards shown, Digit3 asks for
    // index 2 and gets nothing.
    if (n < 0 || n >= static_cast<int>(buttons.size())) return std::nullopt;
    return NodeFinder::centreOf(buttons[n]);
}

// Digit1 gives 0 and Digit3 gives 2, which relies on the digits standing in a row in the Key enum.
int digitIndex(Key key) { return static_cast<int>(key) - static_cast<int>(Key::Digit1); }

// The board a board's row points into: only asked for once the row's screen is showing.
const engine::Node* dialogOf(const ScreenProbe& probe, Screen screen) {
    // Every screen but the reward board gets the revive board, so another board in the table needs
    // a case of its own here.
    if (screen == Screen::RewardBoard) return probe.rewardBoard();
    return probe.reviveBoard();
}

// More than one screen can be showing at once: the pause menu and the boards are asked for
// separately from `probe.screen()`, so Fight can hold true beneath them.
bool showing(Screen screen, const ScreenProbe& probe) {
    switch (screen) {
    case Screen::Home: return probe.screen() == ScreenProbe::Screen::Home;
    case Screen::Tutorial: return probe.screen() == ScreenProbe::Screen::Tutorial;
    case Screen::Settings: return probe.screen() == ScreenProbe::Screen::Settings;
    case Screen::PauseMenu: return probe.isPauseMenuShown();
    case Screen::RewardBoard: return probe.rewardBoard() != nullptr;
    case Screen::ReviveBoard: return probe.reviveBoard() != nullptr;
    case Screen::Fight: return probe.screen() == ScreenProbe::Screen::Fight;
    case Screen::Result: return probe.screen() == ScreenProbe::Screen::Result;
    }
    return false;
}

// A switch row: the caption picture, then its ON and OFF pictures on the same line. The
// key taps the picture that changes the switch, as a player turning it would.
std::optional<Vec2> settingsSwitch(engine::Node& layer, const char* caption) {
    const auto captionCentre = NodeFinder::centreOf(NodeFinder::topmostShowing(layer, caption));
    if (!captionCentre) return std::nullopt;
    auto inRow = [&](const char* picture) -> std::optional<Vec2> {
        // The music and sound rows can show the same ON or OFF picture, so all matches are gone
        // through and the one at the caption's height is taken, with less than one unit of
        // difference allowed.
        for (const engine::Node* node : NodeFinder::allShowing(layer, picture)) {
            const Vec2 centre = *NodeFinder::centreOf(node);
            if (std::fabs(centre.y - captionCentre->y) < 1.0f) return centre;
        }
        return std::nullopt;
    };
    if (auto off = inRow("off.png")) return off;  // the switch is on
    // With neither picture in the row the result is empty, and the key counts as standing for
    // nothing.
    return inRow("on copy.png");
}

// Call it only after `showing` has accepted the binding's screen on this same probe: the layer and
// the dialogs are dereferenced here without a test.
std::optional<Vec2> aimAt(engine::Engine& engine, const ScreenProbe& probe, const Binding& binding,
                          Key key) {
    switch (binding.aim) {
    case Aim::Picture: return shown(engine, binding.picture);
    case Aim::Switch: return settingsSwitch(*probe.layer(), binding.picture);
    case Aim::FromTop: return nthButtonFromTop(*dialogOf(probe, binding.screen), binding.index);
    case Aim::DigitFromTop:
        // The key itself picks the button; the row's `index` is not used.
        return nthButtonFromTop(*dialogOf(probe, binding.screen), digitIndex(key));
    case Aim::FreePoint: return probe.freePoint();
    case Aim::ComboGauge: return probe.comboGauge();
    // Quitting has no place on the screen, so `target` finds no point for it; `press` deals with
    // it beforehand.
    case Aim::Quit: break;
    }
    return std::nullopt;
}

}  // namespace

void KeyControls::install(engine::Engine& engine, std::function<void()> quit) {
    // The handler holds the engine by reference, so the engine must outlive it, but keeps its own
    // copy of `quit`.
    engine.events().setKeyHandler(kHandlerName,
                                  [&engine, quit](Key key) { return press(engine, key, quit); });
}

bool KeyControls::press(engine::Engine& engine, Key key, const std::function<void()>& quit) {
    if (const Binding* binding = bindingFor(engine, key); binding && binding->aim == Aim::Quit) {
        // False tells the caller that the key was not used, as for a key without a row.
        if (!quit) return false;
        quit();
        return true;
    }
    if (const std::optional<Vec2> point = target(engine, key)) {
        // True means that a tap was injected, not that a button reacted to it.
        engine.events().injectTap(*point, kTouchId);
        return true;
    }
    return false;
}

bool KeyControls::pauseFight(engine::Engine& engine) {
    const ScreenProbe probe(engine.director());
    // Both tests are needed. Fight can still be showing under the pause menu, where P belongs to
    // the resume row, so without the second test this call would close the menu.
    if (!showing(Screen::Fight, probe) || showing(Screen::PauseMenu, probe)) return false;
    return press(engine, Key::P);
}

const std::vector<KeyControls::Binding>& KeyControls::bindings() {
    using K = Key;
    // Built on the first call and kept until the program ends, which keeps the pointers from
    // `bindingFor` valid. Moving rows changes which one wins a shared key, and also the order of
    // the screens in the help.
    static const std::vector<Binding> table = {
        {Screen::Home, {K::Enter, K::Space, K::P}, Aim::Picture, "play button.png", 0, "play"},
        {Screen::Home, {K::S}, Aim::Picture, "setting button.png", 0, "settings"},
        {Screen::Home, {K::L}, Aim::Picture, "leader board button.png", 0, "leaderboard"},
        {Screen::Home, {K::M}, Aim::Picture, "more games button.png", 0, "more games"},
        {Screen::Home, {K::Back}, Aim::Quit, nullptr, 0, "quit"},
        {Screen::Tutorial,
         {K::Enter, K::Space, K::P},
         Aim::Picture,
         "play button.png",
         0,
         "the play button"},
        {Screen::Settings, {K::M}, Aim::Switch, "Music.png", 0, "switch the music"},
        {Screen::Settings, {K::S}, Aim::Switch, "Sound.png", 0, "switch the sound"},
        {Screen::Settings, {K::Back, K::Backspace}, Aim::Picture, "back.png", 0, "back"},
        {Screen::PauseMenu, {K::Back, K::P}, Aim::Picture, "resume button.png", 0, "resume"},
        {Screen::PauseMenu, {K::Q}, Aim::Picture, "quit button.png", 0, "quit"},
        {Screen::RewardBoard,
         {K::Digit1, K::Digit2, K::Digit3},
         Aim::DigitFromTop,
         nullptr,
         0,
         "the rewards from the top"},
        {Screen::ReviveBoard, {K::R, K::Digit1}, Aim::FromTop, nullptr, 0, "revive"},
        {Screen::ReviveBoard, {K::G, K::Digit2}, Aim::FromTop, nullptr, 1, "give up"},
        {Screen::Fight,
         {K::Space, K::Enter},
         Aim::FreePoint,
         nullptr,
         0,
         "judge the card under the picker"},
        {Screen::Fight, {K::C}, Aim::ComboGauge, nullptr, 0, "release the full combo gauge"},
        {Screen::Fight, {K::Back, K::P}, Aim::Picture, "pause button.png", 0, "pause"},
        {Screen::Result, {K::Enter, K::Space, K::R}, Aim::Picture, "retry.png", 0, "retry"},
        {Screen::Result, {K::Back, K::M}, Aim::Picture, "menu button.png", 0, "menu"},
    };
    return table;
}

const char* KeyControls::screenWords(Screen screen) {
    switch (screen) {
    case Screen::Home: return "home";
    case Screen::Tutorial: return "tutorial";
    case Screen::Settings: return "settings";
    case Screen::PauseMenu: return "pause menu";
    case Screen::RewardBoard: return "reward board";
    case Screen::ReviveBoard: return "revive board";
    case Screen::Fight: return "fight";
    case Screen::Result: return "result";
    }
    return "";
}

const KeyControls::Binding* KeyControls::bindingFor(engine::Engine& engine, Key key) {
    const ScreenProbe probe(engine.director());
    for (const Binding& binding : bindings()) {
        // The row is returned without a check that its picture can be found, so a row here does
        // not promise a point from `target`.
        if (isOneOf(key, binding.keys) && showing(binding.screen, probe)) return &binding;
    }
    return nullptr;
}

std::optional<Vec2> KeyControls::target(engine::Engine& engine, Key key) {
    const ScreenProbe probe(engine.director());
    for (const Binding& binding : bindings()) {
        if (!isOneOf(key, binding.keys) || !showing(binding.screen, probe)) continue;
        // A row without a point does not end the search. If P finds no resume button in the pause
        // menu, the fight's row for P is tried next.
        if (std::optional<Vec2> point = aimAt(engine, probe, binding, key)) return point;
    }
    return std::nullopt;
}

std::string KeyControls::keyName(Key key) {
    switch (key) {
    case Key::Back: return "Escape";
    case Key::Space: return "Space";
    case Key::Enter: return "Enter";
    case Key::Backspace: return "Backspace";
    default: break;
    }
    // The named keys are dealt with above and the digits here; what remains is counted from A, so
    // Key::D gives 'A' + 3, "D". A key that is neither needs a case in the switch, and the letters
    // must follow one another in the enum.
    if (key >= Key::Digit0 && key <= Key::Digit9)
        return std::to_string(static_cast<int>(key) - static_cast<int>(Key::Digit0));
    return std::string(1,
                       static_cast<char>('A' + (static_cast<int>(key) - static_cast<int>(Key::A))));
}

std::string KeyControls::keysOf(Screen screen) {
    std::string line;
    for (const Binding& binding : bindings()) {
        if (binding.screen != screen) continue;
        if (!line.empty()) line += "; ";
        for (size_t i = 0; i < binding.keys.size(); ++i) {
            // Three keys read "Enter, Space or P" and two read "Escape or P": " or " goes before
            // the last key, a comma before the others.
            if (i > 0) line += i + 1 == binding.keys.size() ? " or " : ", ";
            line += keyName(binding.keys[i]);
        }
        line += std::string(": ") + binding.words;
    }
    return line;
}

std::vector<KeyControls::Screen> KeyControls::screens() {
    std::vector<Screen> found;
    for (const Binding& binding : bindings())
        if (std::find(found.begin(), found.end(), binding.screen) == found.end())
            found.push_back(binding.screen);
    return found;
}

std::string KeyControls::help() {
    std::string text;
    // A screen's name wider than its column takes a line of its own, the keys under the column.
    constexpr size_t kColumn = 14;
    auto row = [&text](const std::string& screen, const std::string& keys) {
        // "home" has 4 letters and gets 10 blanks, so its keys start after 16 characters with the
        // indent. The strict comparison leaves at least one blank between name and keys.
        if (screen.size() < kColumn) {
            text += "  " + screen + std::string(kColumn - screen.size(), ' ') + keys + "\n";
        } else {
            text += "  " + screen + "\n" + std::string(2 + kColumn, ' ') + keys + "\n";
        }
    };
    for (Screen screen : screens()) row(screenWords(screen), keysOf(screen));
    // The panels have no rows in the table, so their line is added by hand.
    row(kPanelScreens, kPanelKeys);
    return text;
}

}  // namespace controls

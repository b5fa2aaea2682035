// The keys of a keyboard for every screen, for the hosts that have one (the desktop program
// and the browser page; a phone has none). A key is a tap on the button or area it stands for,
// so it does exactly what a finger there would do, no more: a screen with no button for a
// key (the tutorial has no way back) does nothing with it. One table says, screen by
// screen, which keys tap what and in which words; the controls, `--help` and the README's
// table all come from it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/input/Key.h"

namespace engine {
class Engine;
}  // namespace engine

namespace controls {

class KeyControls {
public:
    // Touch id of the taps keys make: far above the mouse (0) and the fingers (1 up), and
    // not negative, which menus take for "no touch".
    static constexpr int kTouchId = 1000;
    static constexpr const char* kHandlerName = "game keys";

    // Where the screens' keys apply. The boards and the pause menu stand over the fight, so
    // their rows come before the fight's and win where both take a key.
    enum class Screen {
        Home,
        Tutorial,
        Settings,
        PauseMenu,
        RewardBoard,
        ReviveBoard,
        Fight,
        Result
    };
    // What a key taps: the button showing `picture`; the switch of the settings row whose
    // caption is `picture`; the board's button `index` from the top (the key's own digit
    // counts from 1 for DigitFromTop); a free place of the fight; the combo gauge. Quit is
    // no tap: it ends the program (the home screen has no button for it).
    enum class Aim { Picture, Switch, FromTop, DigitFromTop, FreePoint, ComboGauge, Quit };
    struct Binding {
        Screen screen;
        std::vector<engine::Key> keys;
        Aim aim;
        const char* picture;
        int index;
        const char* words;
    };
    static const std::vector<Binding>& bindings();
    static const char* screenWords(Screen screen);
    // The desktop panels (adverts, video, leaderboard) take every key while shown.
    static constexpr const char* kPanelScreens = "desktop adverts, video, leaderboard, more games";
    static constexpr const char* kPanelKeys =
        "Escape, Enter or Space: their skip or close button (they take every key while shown)";

    // Hands the keys of the current engine to this class; installing again changes nothing.
    // `quit` ends the program (without it the quit key stands for nothing).
    static void install(engine::Engine& engine, std::function<void()> quit = {});
    // Taps what `key` stands for on the screen now shown; false when it stands for nothing.
    static bool press(engine::Engine& engine, engine::Key key,
                      const std::function<void()>& quit = {});
    // In a fight whose pause menu is not shown, taps the pause button as the pause key
    // does; false elsewhere.
    static bool pauseFight(engine::Engine& engine);
    // The screens in the order of the table, each once.
    static std::vector<Screen> screens();
    // The keys a screen at a time, for the program's help.
    static std::string help();
    // "Enter, Space or P: play; S: settings": the keys of one screen, for help and README.
    static std::string keysOf(Screen screen);
    static std::string keyName(engine::Key key);

private:
    // The row `key` stands for on the screen now shown, or null.
    static const Binding* bindingFor(engine::Engine& engine, engine::Key key);
    // Where a tap for `key` lands on the screen now shown, or nothing.
    static std::optional<engine::Vec2> target(engine::Engine& engine, engine::Key key);
};

}  // namespace controls

// The desktop's keys for every screen. A key is a tap on the button or area it stands for,
// so it does exactly what a finger there would do, no more: a screen with no button for a
// key (the tutorial has no way back) does nothing with it.
#pragma once

#include <optional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/input/Key.h"

namespace engine {
class Engine;
class Node;
}  // namespace engine

class KeyControls {
public:
    // Touch id of the taps keys make: far above the mouse (0) and the fingers (1 up), and
    // not negative, which menus take for "no touch".
    static constexpr int kTouchId = 1000;
    static constexpr const char* kHandlerName = "game keys";

    // Hands the keys of the current engine to this class; installing again changes nothing.
    static void install(engine::Engine& engine);
    // Taps what `key` stands for on the screen now shown; false when it stands for nothing.
    static bool press(engine::Engine& engine, engine::Key key);
    // One line a key, for the program's help and the README.
    static std::string help();

private:
    static std::string screenName(engine::Engine& engine);
    // Where a tap for `key` lands on the screen now shown, or nothing.
    static std::optional<engine::Vec2> target(engine::Engine& engine, engine::Key key);
    static std::optional<engine::Vec2> fightTarget(engine::Engine& engine, engine::Node& layer, engine::Key key);
    static std::optional<engine::Vec2> settingsSwitch(engine::Node& layer, const char* caption);
    static std::optional<engine::Vec2> freePoint(engine::Engine& engine);
};

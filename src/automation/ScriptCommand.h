// One line of a script, already checked.
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/input/Key.h"

namespace automation {

struct ScriptCommand {
    enum class Kind {
        Wait,
        Settle,
        At,
        Tap,
        Press,
        Move,
        Release,
        TapNode,
        Key,
        Shot,
        Dump,
        Host,
        Background,
        Foreground,
        LowMemory,
        Quit
    };

    Kind kind = Kind::Wait;
    int line = 0;        // 1-based line in the script file
    long frames = 0;     // wait: how many; at: the frame
    engine::Vec2 point;  // tap, press, move, release
    int finger = 0;      // press, move, release
    engine::Key key = engine::Key::Space;
    std::string text;  // tapnode name, shot/dump file, host callback name
};

}  // namespace automation

// One line of a script, already checked.
#pragma once

#include <string>

#include "engine/base/Geometry.h"

namespace app {

struct ScriptCommand {
    enum class Kind { Wait, Settle, Tap, Press, Release, TapNode, Shot, Dump, Host, Background, Foreground, LowMemory, Quit };

    Kind kind = Kind::Wait;
    int line = 0;          // 1-based line in the script file
    long frames = 0;       // wait
    engine::Vec2 point;    // tap, press, release
    std::string text;      // tapnode name, shot/dump file, host callback name
};

}  // namespace app

// The names keys have in scripts: Escape, Space, Enter, Backspace, 0 to 9 and A to Z, the
// way a person writes them and the recorder writes them back.
#pragma once

#include <optional>
#include <string>

#include "engine/input/Key.h"

namespace automation {

class KeyName {
public:
    static std::string of(engine::Key key);
    // Any case; "Back" is taken for Escape, as the phone calls it. Empty for an unknown name.
    static std::optional<engine::Key> parse(const std::string& name);
};

}  // namespace automation

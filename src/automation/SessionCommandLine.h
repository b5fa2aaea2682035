// The session's options read from argv, the same for every program that takes arguments (the
// desktop program, SDL_main in a Java host). A bad option is an error that names it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/SessionOptions.h"
#include "automation/CommandLineError.h"

namespace automation {

class SessionCommandLine {
public:
    // A program's own option without a value (the desktop's --help); true when it took `arg`.
    using ExtraFlag = std::function<bool(const std::string& arg)>;

    // Throws CommandLineError naming the option that is wrong.
    static app::SessionOptions parse(const std::vector<std::string>& args,
                                     const ExtraFlag& extra = {});
};

}  // namespace automation

// A program's option that is wrong, named in the message (the desktop program, SDL_main with
// arguments).
#pragma once

#include <stdexcept>

namespace automation {

class CommandLineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace automation

// A window was asked for where there is no display to show it: none is named, the one named
// refused SDL's video, or the only video driver draws where nobody sees it.
#pragma once

#include <stdexcept>
#include <string>

namespace engine {

class NoDisplayError : public std::runtime_error {
public:
    enum class Reason {
        NoneNamed,         // the environment names no display at all
        VideoCannotStart,  // SDL's video would not start on the display named
        OnlyUnseenDriver,  // the only video driver shows nothing (offscreen, dummy)
    };

    NoDisplayError(Reason reason, const std::string& message)
        : std::runtime_error(message), reason_(reason) {}

    Reason reason() const { return reason_; }

private:
    Reason reason_;
};

}  // namespace engine

// A window was asked for where there is no display to show it: no video driver could
// start, or only one that draws where nobody sees it.
#pragma once

#include <stdexcept>

namespace engine {

class NoDisplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine

// A broken invariant as the monkey reports it: which rule, and what it saw.
#pragma once

#include <string>

namespace monkey {

struct Violation {
    std::string invariant;  // the rule's name, as the summary prints it
    std::string detail;     // the values that broke it
};

}  // namespace monkey

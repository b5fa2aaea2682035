// The monkey's command line: how many events, from which seed, on which resources. A bad
// option is an error that names it.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace monkey {

struct MonkeyOptions {
    long events = 1000;
    uint32_t seed = 1;
    std::string resources;  // empty: the repository's Resources/
    bool trace = false;     // every event on stderr as it happens
    // Every new run starts at this challenge, as if the ones before were won with random
    // rewards: a way into the late challenges, where the numbers are large.
    int fromChallenge = 1;
    bool help = false;
};

class OptionsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class MonkeyCommandLine {
public:
    // Throws OptionsError naming the option that is wrong.
    static MonkeyOptions parse(const std::vector<std::string>& args);
    static std::string usage();
};

}  // namespace monkey

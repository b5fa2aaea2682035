// The desktop program's options, read from argv. A bad option is an error that names it.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace desktop {

enum class AutoplayMode { Off, Perfect, Random };

struct Options {
    std::string assetsDir;
    std::string dataDir;
    std::optional<uint32_t> seed;
    bool mute = false;
    bool headless = false;
    std::optional<long> frames;
    std::string shot;
    std::string script;
    std::string record;  // the run written as a replayable script
    std::string dump;    // the last frame's scene tree
    bool verbose = false;
    AutoplayMode autoplay = AutoplayMode::Off;
    std::string screenshotDir;
    long screenshotEvery = 0;
    bool help = false;
};

class CommandLineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CommandLine {
public:
    // Throws CommandLineError naming the option that is wrong.
    static Options parse(const std::vector<std::string>& args);
    static std::string usage();
    // $XDG_DATA_HOME/varnok, else ~/.local/share/varnok.
    static std::string defaultDataDir();
};

}  // namespace desktop

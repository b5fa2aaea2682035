// What one session of the game is asked to do: where its files are, how it is seeded, and
// what a test program asks of its drivers (script, autoplay bot, picture series, frame limit).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace app {

enum class AutoplayMode { Off, Perfect, Random };

struct SessionOptions {
    std::string assetsDir;  // empty: the program's default (a folder, or the app's package)
    std::string dataDir;    // empty: the program's default
    std::optional<uint32_t> seed;
    bool mute = false;
    bool headless = false;
    std::optional<long> frames;
    std::string shot;
    std::string script;
    std::string record;    // the run written as a replayable script
    std::string dump;      // the last frame's scene tree
    bool verbose = false;  // the debug lines on the terminal too
    AutoplayMode autoplay = AutoplayMode::Off;
    std::string screenshotDir;
    long screenshotEvery = 0;
};

}  // namespace app

// Pictures the screenshot suites write for a person to look at. They are opt-in: written
// only when VARNOK_SHOTS_DIR names a folder, so an ordinary test run writes nothing outside
// its build folder, e.g. VARNOK_SHOTS_DIR=/tmp/varnok-shots ./game_tests --gtest_filter='*Screenshot*'.
#pragma once

#include <filesystem>
#include <string>

namespace engine {
class Engine;
}

class ShotFolder {
public:
    // The folder VARNOK_SHOTS_DIR names, created; empty when the variable is unset or empty.
    static std::filesystem::path fromEnvironment();
    // Saves the last drawn frame as DIR/NAME.png and checks that a non-empty file came out.
    static void save(engine::Engine& engine, const std::filesystem::path& dir, const std::string& name);
};

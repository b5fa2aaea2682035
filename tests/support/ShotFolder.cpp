/*
 * Turns the environment variable into an existing folder and saves frames there under gtest
 * checks; a failed save returns at once, because asking for the size of a missing file would
 * throw.
 */
#include "ShotFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "Engine.h"

std::filesystem::path ShotFolder::fromEnvironment() {
    const char* dir = std::getenv("VARNOK_SHOTS_DIR");
    if (!dir || !*dir) return {};
    std::filesystem::create_directories(dir);
    return dir;
}

void ShotFolder::save(engine::Engine& engine, const std::filesystem::path& dir, const std::string& name) {
    const std::string path = (dir / (name + ".png")).string();
    ASSERT_TRUE(engine.saveScreenshot(path)) << path;
    EXPECT_GT(std::filesystem::file_size(path), 0u) << path;
}

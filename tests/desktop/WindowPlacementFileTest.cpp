// window.json: what one run saves the next one opens with, and a file that cannot be a
// window's place read as none (the window opens at its usual place).
#include <gtest/gtest.h>

#include <fstream>

#include "EngineFixture.h"
#include "ScratchDir.h"
#include "desktop/WindowPlacementFile.h"

namespace desktop {
namespace {

// Puts placements through window.json on disk: one is saved and loaded back field by field, then a
// table of documents is written raw, past save(), and each must load as std::nullopt. Every case
// makes a ScratchDir of its own.
TEST(WindowPlacementFileTest, WhatIsSavedComesBack) {
    ScratchDir scratch("window-placement");
    const WindowPlacementFile file(scratch.path().string());
    EXPECT_EQ(file.load(), std::nullopt) << "no file yet";
    ASSERT_TRUE(file.save({-40, 25, 800, 450, true}));
    const auto back = file.load();
    // Stops the test here if nothing came back, because the lines below dereference the optional.
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->x, -40);
    EXPECT_EQ(back->y, 25);
    EXPECT_EQ(back->width, 800);
    EXPECT_EQ(back->height, 450);
    EXPECT_TRUE(back->fullscreen);
}

TEST(WindowPlacementFileTest, NoUsablePlaceReadsAsNone) {
    // The first two rows are no JSON object and the third lacks keys; each later row spoils a
    // single value. 18446744073709551615 is 2^64 - 1: narrowed to 32 bits it would turn into -1, a
    // believable x.
    const char* documents[] = {
        "not json",
        "[1, 2]",
        R"({"x": 0, "y": 0, "width": 800})",
        R"({"x": 0, "y": 0, "width": "800", "height": 450, "fullscreen": false})",
        R"({"x": 0, "y": 0, "width": 20, "height": 450, "fullscreen": false})",
        R"({"x": 0, "y": 0, "width": 800, "height": 99999, "fullscreen": false})",
        R"({"x": 9000000, "y": 0, "width": 800, "height": 450, "fullscreen": false})",
        R"({"x": 0, "y": 0, "width": 1e40, "height": 450, "fullscreen": false})",
        R"({"x": 0, "y": 0, "width": 800.5, "height": 450, "fullscreen": false})",
        R"({"x": 18446744073709551615, "y": 0, "width": 800, "height": 450, "fullscreen": false})",
        R"({"x": -9223372036854775808, "y": 0, "width": 800, "height": 450, "fullscreen": false})",
        R"({"x": 0, "y": 0, "width": 800, "height": 450, "fullscreen": 1})",
    };
    for (const char* document : documents) {
        ScratchDir scratch("window-placement-bad");
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // load() opens the file.
        std::ofstream(scratch / WindowPlacementFile::kFileName) << document;
        EXPECT_EQ(WindowPlacementFile(scratch.path().string()).load(), std::nullopt) << document;
    }
}

}  // namespace
}  // namespace desktop

// The same seed is the same game on the phones' processor: one seeded autoplay, run by the
// x86-64 program here and by the arm64 program under the emulator, must reach byte-identical
// scene dumps and byte-identical pictures at the same frame: the software renderer blends
// by the engine's own integer arithmetic, not by SDL's processor-specific blitters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <future>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "DumpedScene.h"
#include "PictureComparison.h"
#include "ProgramRun.h"
#include "ScratchDir.h"

namespace {

constexpr long kFrames = 30000;
constexpr auto kLimit = std::chrono::seconds(900);  // the emulated run is some ten times slower

std::string bytesOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

struct Outcome {
    ProgramResult result;
    std::string dump;
};

Outcome autoplay(const std::string& program, const ScratchDir& scratch) {
    Outcome run;
    run.result = ProgramRun::run(
        program,
        {"--headless", "--autoplay", "--seed", "2077", "--data-dir", (scratch / "data").string(),
         "--script", std::string(VARNOK_SESSION_DIR) + "/cross_arch.script"},
        scratch.path(), kLimit);
    run.dump = bytesOf(scratch / "state.json");
    return run;
}

// The first line where two texts part, for a failure message that shows where the games went apart.
std::string firstDifference(const std::string& a, const std::string& b) {
    std::istringstream left(a), right(b);
    std::string l, r;
    for (int line = 1;; ++line) {
        const bool moreLeft = static_cast<bool>(std::getline(left, l));
        const bool moreRight = static_cast<bool>(std::getline(right, r));
        if (!moreLeft && !moreRight) return "no difference";
        if (!moreLeft || !moreRight || l != r) {
            return "line " + std::to_string(line) + ":\n  x86-64: " + (moreLeft ? l : "(end)") +
                   "\n  arm64:  " + (moreRight ? r : "(end)");
        }
    }
}

TEST(CrossArchDeterminismTest, SeededAutoplayGivesTheSameSceneOnX86AndArm64) {
    ASSERT_TRUE(std::filesystem::exists(VARNOK_REFERENCE_PROGRAM))
        << "no x86-64 program at " << VARNOK_REFERENCE_PROGRAM
        << " to compare with: build it first (scripts/build)";
    ScratchDir nativeDir("cross-x86-64"), emulatedDir("cross-arm64");
    // Side by side: the native run is over long before the emulated one.
    auto native = std::async(std::launch::async,
                             [&] { return autoplay(VARNOK_REFERENCE_PROGRAM, nativeDir); });
    const Outcome arm64 = autoplay(VARNOK_PROGRAM, emulatedDir);
    const Outcome x86 = native.get();

    ASSERT_EQ(x86.result.exitCode, 0) << "x86-64: " << x86.result.describe();
    ASSERT_EQ(arm64.result.exitCode, 0) << "arm64: " << arm64.result.describe();
    const DumpedScene state = DumpedScene::load(nativeDir / "state.json");
    EXPECT_EQ(state.frame(), kFrames);
    ASSERT_FALSE(x86.dump.empty());
    EXPECT_TRUE(x86.dump == arm64.dump)
        << "the scene dumps differ at " << firstDifference(x86.dump, arm64.dump);

    const PictureComparison d =
        PictureComparison::of(nativeDir / "state.png", emulatedDir / "state.png");
    ASSERT_EQ(d.error(), "");
    std::cout << "screen " << state.screen() << " at frame " << state.frame()
              << "; pictures: " << d.differingPixels() << " of " << d.pixels()
              << " pixels differ, largest per-channel difference " << d.largestDifference() << "\n";
    RecordProperty("differingPixels", std::to_string(d.differingPixels()));
    RecordProperty("maxChannelDifference", std::to_string(d.largestDifference()));
    EXPECT_EQ(d.differingPixels(), 0) << d.describe();
}

}  // namespace

// Replays: the same seed, the same taps of the autoplay bot, the same frame give a byte-for-
// byte identical scene dump and picture; another seed gives another fight.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "DumpedScene.h"
#include "ProgramRun.h"
#include "ScratchDir.h"

namespace {

struct Replay {
    std::string dump;
    std::string picture;
};

std::string bytesOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A fresh data folder each time, so every replay starts with the tutorial.
Replay replay(const std::string& seed) {
    ScratchDir scratch("replay");
    const ProgramResult run = ProgramRun::run(
        VARNOK_PROGRAM,
        {"--headless", "--autoplay", "--seed", seed, "--data-dir", (scratch / "data").string(),
         "--script", std::string(VARNOK_SESSION_DIR) + "/determinism.script"},
        scratch.path());
    EXPECT_EQ(run.exitCode, 0) << run.describe();
    const DumpedScene state = DumpedScene::load(scratch / "state.json");
    EXPECT_EQ(state.screen(), "PlayScene")
        << "seed " << seed << ": the replay should stop inside a fight";
    EXPECT_EQ(state.frame(), 2400) << "seed " << seed;
    return {bytesOf(scratch / "state.json"), bytesOf(scratch / "state.png")};
}

TEST(DeterminismTest, SameSeedGivesTheSameStateAndPictureAtTheSameFrame) {
    const Replay first = replay("1234");
    const Replay second = replay("1234");
    ASSERT_FALSE(first.dump.empty());
    EXPECT_TRUE(first.dump == second.dump) << "the two scene dumps differ";
    ASSERT_FALSE(first.picture.empty());
    EXPECT_TRUE(first.picture == second.picture) << "the two pictures differ";
}

TEST(DeterminismTest, AnotherSeedGivesAnotherFight) {
    const Replay first = replay("1234");
    const Replay other = replay("4321");
    EXPECT_NE(first.dump, other.dump);
    EXPECT_NE(first.picture, other.picture);
}

}  // namespace

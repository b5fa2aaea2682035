// A run recorded with --record replays with --script to the same game: the scene dump at
// the last frame is the same byte for byte, whether the run was a bot's, a script's with
// keys and a spell in the background, or (scripts/e2e-record) a person's in a window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "DumpedScene.h"
#include "ProgramRun.h"
#include "ScratchDir.h"

namespace {

std::string bytesOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

struct RecordCase {
    const char* name;
    std::vector<std::string> args;      // what drives the recorded run
    std::vector<std::string> mustHave;  // lines the recording must hold
};
// The case's name, not its bytes, in the test's name and its messages.
void PrintTo(const RecordCase& c, std::ostream* out) { *out << c.name; }

class RecordReplayTest : public ::testing::TestWithParam<RecordCase> {};

TEST_P(RecordReplayTest, TheReplayEndsInTheSameScene) {
    ScratchDir scratch("record-replay");
    std::vector<std::string> recordArgs = {
        "--headless", "--mute",     "--data-dir", (scratch / "data").string(),
        "--record",   "run.script", "--dump",     "recorded.json"};
    recordArgs.insert(recordArgs.end(), GetParam().args.begin(), GetParam().args.end());
    const ProgramResult recorded = ProgramRun::run(VARNOK_PROGRAM, recordArgs, scratch.path());
    ASSERT_EQ(recorded.exitCode, 0) << recorded.describe();
    EXPECT_NE(recorded.err.find("into run.script; replay with --script run.script"),
              std::string::npos)
        << recorded.err;

    const std::string recording = bytesOf(scratch / "run.script");
    EXPECT_NE(recording.find("\nseed "), std::string::npos) << recording;
    for (const std::string& line : GetParam().mustHave)
        EXPECT_NE(recording.find("\n" + line), std::string::npos) << line << " in\n" << recording;
    for (const auto& entry : std::filesystem::directory_iterator(scratch.path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos)
            << "left behind: " << entry.path();

    const ProgramResult replayed =
        ProgramRun::run(VARNOK_PROGRAM,
                        {"--headless", "--mute", "--data-dir", (scratch / "replay-data").string(),
                         "--script", "run.script", "--dump", "replayed.json"},
                        scratch.path());
    ASSERT_EQ(replayed.exitCode, 0) << replayed.describe();
    const DumpedScene scene = DumpedScene::load(scratch / "recorded.json");
    EXPECT_EQ(scene.screen(), "PlayScene") << "the run should end inside a fight";
    EXPECT_TRUE(bytesOf(scratch / "recorded.json") == bytesOf(scratch / "replayed.json"))
        << "the replay's scene differs from the recorded one at the last frame";
}

INSTANTIATE_TEST_SUITE_P(Runs, RecordReplayTest,
                         ::testing::Values(
                             // Seeded: an unseeded random bot ends 4000 frames on the result screen
                             // about once in 140 runs, and the case would fail by chance.
                             RecordCase{"RandomBot",
                                        {"--autoplay=random", "--seed", "5", "--frames", "4000"},
                                        {"seed 5", "press ", "release "}},
                             RecordCase{"ScriptWithKeysAndBackground",
                                        {"--seed", "11", "--script",
                                         VARNOK_SESSION_DIR "/recorded_play.script"},
                                        {"seed 11", "key Enter", "key Escape", "background",
                                         "foreground", "press 300 100 0"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The recording's file is tried before the run, so a long session never ends unsaved.
TEST(RecordFileTest, AFolderThatCannotTakeItStopsTheRunAtOnce) {
    ScratchDir scratch("record-missing-folder");
    const ProgramResult run =
        ProgramRun::run(VARNOK_PROGRAM,
                        {"--headless", "--mute", "--frames", "60000", "--data-dir",
                         (scratch / "data").string(), "--record", "no/such/run.script"},
                        scratch.path(), std::chrono::seconds(20));
    EXPECT_EQ(run.exitCode, 1) << run.describe();
    EXPECT_NE(run.err.find("no/such/run.script (asked by --record)"), std::string::npos) << run.err;
}

}  // namespace

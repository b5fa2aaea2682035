// The game's pictures are the same bytes on every processor: the home screen, a fight with
// cards and labels, the pause menu and the reward board, drawn headless from fixed seeds,
// must match the committed pictures in references/ pixel for pixel (the arm64 build runs
// this under the emulator). VARNOK_UPDATE_REFERENCES=1 writes the pictures drawn now over
// the committed ones instead, for a change that is meant to alter what the game shows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "PictureComparison.h"
#include "ProgramRun.h"
#include "ScratchDir.h"

namespace {

const std::filesystem::path kReferences = std::filesystem::path(VARNOK_SESSION_DIR) / "references";

struct Screens {
    const char* script;
    std::vector<std::string> args;
    std::vector<const char*> pictures;
};
// The case's name, not its bytes, in the test's name and its messages.
void PrintTo(const Screens& c, std::ostream* out) { *out << c.script; }

class ReferencePictureTest : public ::testing::TestWithParam<Screens> {};

TEST_P(ReferencePictureTest, DrawsTheCommittedPicturesByteForByte) {
    const Screens& screens = GetParam();
    ScratchDir scratch("references");
    std::vector<std::string> args = {
        "--headless", "--mute",
        "--data-dir", (scratch / "data").string(),
        "--script",   (std::filesystem::path(VARNOK_SESSION_DIR) / screens.script).string()};
    args.insert(args.end(), screens.args.begin(), screens.args.end());
    const ProgramResult run =
        ProgramRun::run(VARNOK_PROGRAM, args, scratch.path(), std::chrono::seconds(600));
    ASSERT_EQ(run.exitCode, 0) << run.describe();
    const bool update = std::getenv("VARNOK_UPDATE_REFERENCES") != nullptr;
    for (const char* name : screens.pictures) {
        if (update) {
            std::filesystem::copy_file(scratch / name, kReferences / name,
                                       std::filesystem::copy_options::overwrite_existing);
            continue;
        }
        const PictureComparison comparison =
            PictureComparison::of(scratch / name, kReferences / name);
        ASSERT_EQ(comparison.error(), "") << name;
        EXPECT_EQ(comparison.describe(), "") << name;
    }
    if (update) GTEST_SKIP() << "the pictures drawn now were written to " << kReferences;
}

INSTANTIATE_TEST_SUITE_P(Screens, ReferencePictureTest,
                         // The committed home and pause pictures show the banner placeholder where
                         // a phone's banner goes.
                         ::testing::Values(Screens{"reference_screens.script",
                                                   {"--seed", "7", "--placeholders"},
                                                   {"home.png", "fight.png", "pause.png"}},
                                           Screens{"reference_reward.script",
                                                   {"--autoplay=perfect", "--seed", "2077"},
                                                   {"reward.png"}}),
                         [](const ::testing::TestParamInfo<Screens>& info) {
                             return info.index == 0 ? std::string("HomeFightAndPause")
                                                    : std::string("RewardBoard");
                         });

}  // namespace

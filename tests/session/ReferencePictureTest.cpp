// The game's pictures are the same bytes on every processor: the home screen, a fight with
// cards and labels, the pause menu and the reward board, drawn headless from fixed seeds,
// must match the committed pictures in references/ pixel for pixel (the arm64 build runs
// this under the emulator). VARNOK_UPDATE_REFERENCES=1 writes the pictures drawn now over
// the committed ones instead, for a change that is meant to alter what the game shows.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "ProgramRun.h"
#include "ScratchDir.h"

namespace {

const std::filesystem::path kReferences = std::filesystem::path(VARNOK_SESSION_DIR) / "references";

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Picture = std::unique_ptr<SDL_Surface, SurfaceFree>;

Picture loadRgba(const std::filesystem::path& path) {
    Picture loaded(IMG_Load(path.c_str()));
    if (!loaded) return nullptr;
    return Picture(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

// Empty when the two are the same pixels; else how many differ, by how much and where.
std::string differences(const SDL_Surface& drawn, const SDL_Surface& reference) {
    if (drawn.w != reference.w || drawn.h != reference.h) {
        std::ostringstream sizes;
        sizes << drawn.w << "x" << drawn.h << " drawn, " << reference.w << "x" << reference.h << " committed";
        return sizes.str();
    }
    long differing = 0;
    int largest = 0;
    int left = drawn.w, top = drawn.h, right = -1, bottom = -1;
    for (int y = 0; y < drawn.h; ++y) {
        const auto* a = static_cast<const Uint8*>(drawn.pixels) + y * drawn.pitch;
        const auto* b = static_cast<const Uint8*>(reference.pixels) + y * reference.pitch;
        for (int x = 0; x < drawn.w; ++x) {
            int most = 0;
            for (int c = 0; c < 4; ++c) most = std::max(most, std::abs(a[4 * x + c] - b[4 * x + c]));
            if (most == 0) continue;
            ++differing;
            largest = std::max(largest, most);
            left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    if (differing == 0) return {};
    std::ostringstream what;
    what << differing << " pixels differ, by up to " << largest << " levels, within x " << left << ".." << right
         << ", y " << top << ".." << bottom << " (from the top)";
    return what.str();
}

struct Screens {
    const char* script;
    std::vector<std::string> args;
    std::vector<const char*> pictures;
};

class ReferencePictureTest : public ::testing::TestWithParam<Screens> {};

TEST_P(ReferencePictureTest, DrawsTheCommittedPicturesByteForByte) {
    const Screens& screens = GetParam();
    ScratchDir scratch("references");
    std::vector<std::string> args = {"--headless", "--mute", "--data-dir", (scratch / "data").string(), "--script",
                                     (std::filesystem::path(VARNOK_SESSION_DIR) / screens.script).string()};
    args.insert(args.end(), screens.args.begin(), screens.args.end());
    const ProgramResult run = ProgramRun::run(VARNOK_PROGRAM, args, scratch.path(), std::chrono::seconds(600));
    ASSERT_EQ(run.exitCode, 0) << run.describe();
    const bool update = std::getenv("VARNOK_UPDATE_REFERENCES") != nullptr;
    for (const char* name : screens.pictures) {
        if (update) {
            std::filesystem::copy_file(scratch / name, kReferences / name, std::filesystem::copy_options::overwrite_existing);
            continue;
        }
        const Picture drawn = loadRgba(scratch / name);
        const Picture reference = loadRgba(kReferences / name);
        ASSERT_TRUE(drawn) << name << " was not drawn: " << IMG_GetError();
        ASSERT_TRUE(reference) << "no committed " << (kReferences / name) << ": " << IMG_GetError();
        EXPECT_EQ(differences(*drawn, *reference), "") << name;
    }
    if (update) GTEST_SKIP() << "the pictures drawn now were written to " << kReferences;
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ReferencePictureTest,
    ::testing::Values(Screens{"reference_screens.script", {"--seed", "7"}, {"home.png", "fight.png", "pause.png"}},
                      Screens{"reference_reward.script", {"--autoplay=perfect", "--seed", "2077"}, {"reward.png"}}),
    [](const ::testing::TestParamInfo<Screens>& info) {
        return info.index == 0 ? std::string("HomeFightAndPause") : std::string("RewardBoard");
    });

}  // namespace

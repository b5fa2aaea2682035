// The phone draws with the accelerated renderer, so the committed reference pictures (drawn
// headless by the software renderer) must be what it draws too. The same scripted screens
// are drawn in a real window on a private Xvfb with SDL's OpenGL renderer (Mesa's software
// rasteriser behind it) and their screenshots, drawn again off screen at 1:1, compared with
// the references. Both renderers take their quads from one draw list that puts every copy
// on whole pixels, so the pictures may differ only by:
// - blending arithmetic: Mesa blends in its own fixed point, rounding to nearest, where the
//   engine rounds every blend down exactly, a level apart at most per blend, with up to four
//   translucent layers on a pixel: within kBlendLevels;
// - texture filtering of scaled and turned quads: each renderer picks the nearest texel by
//   its own arithmetic, so a column or row of such a quad may show its neighbour's texels;
//   at most kFilteredPixels pixels beyond kBlendLevels (today 17: a column of the scaled
//   power icon). A quad placed one pixel apart makes thousands of pixels differ by more.
// Skipped, saying so, where Xvfb or an OpenGL driver for it is missing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "PictureComparison.h"
#include "PrivateXServer.h"
#include "ProgramRun.h"
#include "ScratchDir.h"

namespace {

constexpr int kBlendLevels = 4;
constexpr long kFilteredPixels = 100;

const std::filesystem::path kSession = VARNOK_SESSION_DIR;

// Mesa's software rasteriser, which Xvfb's GLX needs (Debian's libgl1-mesa-dri).
bool hasMesaDriver() {
    std::vector<std::filesystem::path> folders;
    if (const char* path = std::getenv("LIBGL_DRIVERS_PATH")) folders.emplace_back(path);
    for (const char* folder : {"/usr/lib/x86_64-linux-gnu/dri", "/usr/lib/aarch64-linux-gnu/dri",
                               "/usr/lib/dri", "/usr/lib64/dri"})
        folders.emplace_back(folder);
    for (const auto& folder : folders)
        if (std::filesystem::exists(folder / "swrast_dri.so")) return true;
    return false;
}

struct Screens {
    const char* name;
    const char* script;
    std::vector<std::string> args;
    std::vector<const char*> pictures;
};

void PrintTo(const Screens& screens, std::ostream* out) { *out << screens.name; }

class OpenGlPictureTest : public ::testing::TestWithParam<Screens> {};

TEST_P(OpenGlPictureTest, DrawsTheReferencePicturesAsTheSoftwareRendererDoes) {
    if (!PrivateXServer::available()) GTEST_SKIP() << "no Xvfb: scripts/setup tests installs xvfb";
    if (!hasMesaDriver())
        GTEST_SKIP() << "no OpenGL driver for Xvfb: scripts/setup tests installs libgl1-mesa-dri";
    const Screens& screens = GetParam();
    PrivateXServer server(1280, 720);
    ASSERT_EQ(server.error(), "");
    ScratchDir scratch("opengl-pictures");
    std::vector<std::string> args = {"--mute",     "--verbose",
                                     "--data-dir", (scratch / "data").string(),
                                     "--script",   (kSession / screens.script).string()};
    args.insert(args.end(), screens.args.begin(), screens.args.end());
    // In a sanitizer build the GL driver, loaded and unloaded at run time, leaves allocations
    // at exit that LeakSanitizer cannot put down to anyone; the game's own leaks are checked
    // by the headless runs, so this run leaves leaks unchecked (as the window checks do).
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string sanitizer =
        std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") + "detect_leaks=0";
    const ProgramResult run =
        ProgramRun::run(VARNOK_PROGRAM, args, scratch.path(), std::chrono::seconds(240),
                        {"SDL_VIDEODRIVER=x11", "SDL_RENDER_DRIVER=opengl",
                         "DISPLAY=" + server.display(), sanitizer});
    ASSERT_EQ(run.exitCode, 0) << run.describe();
    ASSERT_NE((run.out + run.err).find(", renderer opengl"), std::string::npos)
        << "the window did not draw with OpenGL\n"
        << run.describe();
    for (const char* name : screens.pictures) {
        const PictureComparison comparison =
            PictureComparison::of(scratch / name, kSession / "references" / name, kBlendLevels);
        ASSERT_EQ(comparison.error(), "") << name;
        EXPECT_LE(comparison.pixelsBeyondTolerance(), kFilteredPixels)
            << name << ": " << comparison.describe() << "; " << comparison.pixelsBeyondTolerance()
            << " by more than " << kBlendLevels;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, OpenGlPictureTest,
                         ::testing::Values(Screens{"HomeFightAndPause",
                                                   "reference_screens.script",
                                                   {"--seed", "7", "--placeholders"},
                                                   {"home.png", "fight.png", "pause.png"}},
                                           Screens{"RewardBoard",
                                                   "reference_reward.script",
                                                   {"--autoplay=perfect", "--seed", "2077"},
                                                   {"reward.png"}}),
                         [](const ::testing::TestParamInfo<Screens>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

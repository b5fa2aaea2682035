// Runs the program cannot make: a window where nothing can show one, and a picture folder
// that is a file. It must stop at once, say what is wrong and how to do it right, and
// never play on unseen.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "ProgramRun.h"
#include "ScratchDir.h"

namespace {

struct NoDisplayCase {
    const char* name;
    std::vector<std::string> environment;
};

class NoDisplayTest : public ::testing::TestWithParam<NoDisplayCase> {};

TEST_P(NoDisplayTest, StopsAtOnceSayingThatHeadlessRunsWithoutOne) {
    ScratchDir scratch("no-display");
    const auto started = std::chrono::steady_clock::now();
    // Ten seconds only to end a run that plays on; it must stop far sooner.
    const ProgramResult result = ProgramRun::run(VARNOK_PROGRAM, {"--mute", "--data-dir", (scratch / "data").string()},
                                                 scratch.path(), std::chrono::seconds(10), GetParam().environment);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_EQ(result.exitCode, 1) << result.describe();
    EXPECT_NE(result.err.find("no display"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("--headless runs without one"), std::string::npos) << result.err;
    RecordProperty("seconds", std::to_string(seconds));
}

INSTANTIATE_TEST_SUITE_P(
    Drivers, NoDisplayTest,
    ::testing::Values(NoDisplayCase{"DummyDriver", {}},
                      NoDisplayCase{"NoDisplaySoSdlFallsBack", {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"}},
                      NoDisplayCase{"WrongDisplay", {"SDL_VIDEODRIVER=x11", "DISPLAY=:9999", "WAYLAND_DISPLAY"}},
                      NoDisplayCase{"OffscreenDriver", {"SDL_VIDEODRIVER=offscreen"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NoDisplayHeadlessTest, HeadlessRunsWithoutADisplay) {
    ScratchDir scratch("no-display-headless");
    const ProgramResult result =
        ProgramRun::run(VARNOK_PROGRAM, {"--headless", "--mute", "--frames", "30", "--data-dir", (scratch / "data").string()},
                        scratch.path(), std::chrono::seconds(60), {"DISPLAY", "WAYLAND_DISPLAY"});
    EXPECT_EQ(result.exitCode, 0) << result.describe();
}

TEST(ScreenshotDirTest, AFileInPlaceOfTheFolderIsNamedWithItsOption) {
    ScratchDir scratch("screenshot-dir-file");
    std::ofstream(scratch / "shots") << "not a folder";
    const ProgramResult result = ProgramRun::run(
        VARNOK_PROGRAM, {"--headless", "--mute", "--frames", "5", "--data-dir", (scratch / "data").string(),
                         "--screenshot-dir", (scratch / "shots").string()},
        scratch.path());
    EXPECT_EQ(result.exitCode, 1) << result.describe();
    EXPECT_NE(result.err.find("--screenshot-dir"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("this is a file, not a folder"), std::string::npos) << result.err;
}

}  // namespace

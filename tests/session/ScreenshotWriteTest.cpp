// Pictures the program cannot write: a disk that fills up part-way (the file size limit of
// the run), a folder that does not exist. Every way of asking for a picture (--shot, a
// script's shot line, --screenshot-dir) stops the program with exit status 1 and names the
// file; no cut picture is left under the name, and a good picture already there stays.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FileSizeLimit.h"
#include "ProgramRun.h"
#include "ScratchDir.h"

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct RefusedPicture {
    const char* name;
    std::vector<std::string> args;  // after --headless --data-dir
    const char* picture;            // relative to the run's folder
    const char* named;              // in the error, besides the picture
    bool fullDisk;  // else the picture's folder is missing
};

void PrintTo(const RefusedPicture& c, std::ostream* out) { *out << c.name; }

class ScreenshotWriteTest : public ::testing::TestWithParam<RefusedPicture> {};

TEST_P(ScreenshotWriteTest, ExitsWithStatusOneNamingTheFileAndLeavesNoCutPicture) {
    const RefusedPicture& c = GetParam();
    const ScratchDir scratch("shot-fault");
    std::ofstream(scratch / "shot.script") << "wait 5\n# the picture\nshot shot.png\n";
    const std::string good = "a good picture from an earlier run";
    if (c.fullDisk) {
        fs::create_directories((scratch / c.picture).parent_path());
        std::ofstream(scratch / c.picture) << good;
    }
    std::vector<std::string> args = {"--headless", "--mute", "--data-dir", (scratch / "data").string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    fs::create_directories(scratch / "data");

    ProgramResult result;
    {
        // Less than any 1136 x 640 picture, even a black one packed as tight as deflate goes
        // (about 1,000 bytes into one: 2.8 KB) by any PNG writer; more than the settings the
        // run saves.
        const varnok_test::FileSizeLimit fullDisk(c.fullDisk ? 2048 : RLIM_INFINITY);
        ASSERT_TRUE(fullDisk.active());
        result = ProgramRun::run(VARNOK_PROGRAM, args, scratch.path());
    }
    EXPECT_EQ(result.exitCode, 1) << result.describe();
    EXPECT_NE(result.err.find(c.picture), std::string::npos) << result.describe();
    EXPECT_NE(result.err.find(c.named), std::string::npos) << result.describe();
    const fs::path picture = scratch / c.picture;
    if (c.fullDisk) {
        EXPECT_EQ(readFile(picture), good) << "the earlier picture is kept whole";
        for (const auto& entry : fs::directory_iterator(picture.parent_path()))
            EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ScreenshotWriteTest,
    ::testing::Values(
        RefusedPicture{"ShotOnAFullDisk", {"--frames", "5", "--shot", "shot.png"}, "shot.png", "File too large", true},
        RefusedPicture{"ShotIntoAMissingFolder", {"--frames", "5", "--shot", "gone/shot.png"}, "gone/shot.png",
                       "No such file or directory", false},
        RefusedPicture{"ScriptLineOnAFullDisk", {"--script", "shot.script"}, "shot.png", "shot.script:3 shot", true},
        RefusedPicture{"SeriesOnAFullDisk",
                       {"--frames", "30", "--screenshot-dir", "series", "--screenshot-every", "10"},
                       "series/frame-000010.png", "File too large", true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// Files the program is asked to write where it cannot or must not: pictures on a disk that
// fills up part-way (the run's file size limit, as `ulimit -f` sets it) or into a folder that
// does not exist, recordings with names as long as a folder allows or onto things that are no
// regular file. A refusal stops the program with exit status 1 and names the file; no cut
// file or temporary is left, and what stood under the name stays as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FileSizeLimit.h"
#include "ProgramRun.h"
#include "ScratchDir.h"
#include "TextLines.h"

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What stands under the name before the run.
enum class Standing { Nothing, GoodFile, Fifo, Device, Link };

struct OutputCase {
    const char* name;
    std::vector<std::string> args;  // after --headless --mute --data-dir
    std::string target;             // relative to the run's folder
    Standing standing;
    bool fullDisk;  // the run's file size limit is far below a picture
    int exitCode;
    const char* named;  // in the error, besides the target
};

void PrintTo(const OutputCase& c, std::ostream* out) { *out << c.name; }

const std::string kGood = "a good file from an earlier run";
const std::string kLongName = std::string(250 - std::string(".script").size(), 'r') + ".script";

void plant(const fs::path& target, Standing standing) {
    if (standing != Standing::Nothing) fs::create_directories(target.parent_path());
    switch (standing) {
    case Standing::Nothing: break;
    case Standing::GoodFile: std::ofstream(target) << kGood; break;
    case Standing::Fifo: ASSERT_EQ(::mkfifo(target.c_str(), 0644), 0); break;
    case Standing::Device:
        // The null device's numbers, in a scratch folder: as `--record /dev/null` would meet it.
        if (::mknod(target.c_str(), S_IFCHR | 0644, makedev(1, 3)) != 0)
            GTEST_SKIP() << "cannot make a device node here";
        break;
    case Standing::Link:
        std::ofstream(target.parent_path() / "linked.txt") << kGood;
        fs::create_symlink("linked.txt", target);
        break;
    }
}

void expectAsItWas(const fs::path& target, Standing standing) {
    const fs::file_status status = fs::symlink_status(target);
    switch (standing) {
    case Standing::Nothing: break;
    case Standing::GoodFile:
        EXPECT_EQ(readFile(target), kGood) << "the earlier file is kept whole";
        break;
    case Standing::Fifo: EXPECT_TRUE(fs::is_fifo(status)) << "the FIFO was replaced"; break;
    case Standing::Device:
        EXPECT_TRUE(fs::is_character_file(status)) << "the device was replaced";
        break;
    case Standing::Link:
        ASSERT_TRUE(fs::is_symlink(status)) << "the link was replaced";
        EXPECT_EQ(fs::read_symlink(target), "linked.txt");
        EXPECT_EQ(readFile(target.parent_path() / "linked.txt"), kGood)
            << "the link's target was written";
        break;
    }
}

class OutputFileTest : public ::testing::TestWithParam<OutputCase> {};

TEST_P(OutputFileTest, WritesOnlyWhatItCanAndSaysWhyOnce) {
    const OutputCase& c = GetParam();
    const ScratchDir scratch("output-file");
    std::ofstream(scratch / "shot.script") << "wait 5\n# the picture\nshot shot.png\n";
    const fs::path target = scratch / c.target;
    plant(target, c.standing);
    if (::testing::Test::IsSkipped()) return;
    std::vector<std::string> args = {"--headless", "--mute", "--data-dir",
                                     (scratch / "data").string()};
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
    ASSERT_EQ(result.exitCode, c.exitCode) << result.describe();
    if (c.exitCode != 0) {
        // One error line, naming the file and why, and no second one from the log.
        EXPECT_EQ(varnok_test::linesContaining(result.err, c.target), 1u) << result.describe();
        EXPECT_EQ(varnok_test::linesContaining(result.err, c.named), 1u) << result.describe();
    } else {
        EXPECT_NE(readFile(target).find("seed "), std::string::npos)
            << "no recording under " << c.target;
    }
    expectAsItWas(target, c.standing);
    if (!fs::is_directory(target.parent_path())) return;
    for (const auto& entry : fs::directory_iterator(target.parent_path()))
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
}

INSTANTIATE_TEST_SUITE_P(Faults, OutputFileTest,
                         ::testing::Values(OutputCase{"ShotOnAFullDisk",
                                                      {"--frames", "5", "--shot", "shot.png"},
                                                      "shot.png",
                                                      Standing::GoodFile,
                                                      true,
                                                      1,
                                                      "(asked by shot)"},
                                           OutputCase{"ShotIntoAMissingFolder",
                                                      {"--frames", "5", "--shot", "gone/shot.png"},
                                                      "gone/shot.png",
                                                      Standing::Nothing,
                                                      false,
                                                      1,
                                                      "No such file or directory"},
                                           OutputCase{"ScriptLineOnAFullDisk",
                                                      {"--script", "shot.script"},
                                                      "shot.png",
                                                      Standing::GoodFile,
                                                      true,
                                                      1,
                                                      "shot.script:3 shot"},
                                           OutputCase{"SeriesOnAFullDisk",
                                                      {"--frames", "30", "--screenshot-dir",
                                                       "series", "--screenshot-every", "10"},
                                                      "series/frame-000010.png",
                                                      Standing::GoodFile,
                                                      true,
                                                      1,
                                                      "(asked by shot)"},
                                           OutputCase{"RecordingWithTheLongestName",
                                                      {"--frames", "5", "--record", kLongName},
                                                      kLongName,
                                                      Standing::Nothing,
                                                      false,
                                                      0,
                                                      ""},
                                           OutputCase{"RecordingOntoAFifo",
                                                      {"--frames", "5", "--record", "run.script"},
                                                      "run.script",
                                                      Standing::Fifo,
                                                      false,
                                                      1,
                                                      "this is a FIFO"},
                                           OutputCase{"RecordingOntoADevice",
                                                      {"--frames", "5", "--record", "run.script"},
                                                      "run.script",
                                                      Standing::Device,
                                                      false,
                                                      1,
                                                      "this is a device"},
                                           OutputCase{"RecordingOntoALink",
                                                      {"--frames", "5", "--record", "run.script"},
                                                      "run.script",
                                                      Standing::Link,
                                                      false,
                                                      1,
                                                      "this is a symbolic link"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

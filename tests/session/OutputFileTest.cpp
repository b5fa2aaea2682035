// Files the program is asked to write where it cannot or must not: every kind of file it
// writes (pictures, a picture series, scene dumps, recordings; by option and by script line)
// onto a FIFO, a device, a symbolic link, a disk that is full, and past the run's file size
// limit (as `ulimit -f` sets it); pictures into a folder that does not exist, recordings with
// names as long as a folder allows. A refusal stops the program with exit status 1 and names
// the file and why; no cut file or temporary is left, and what stood under the name stays as
// it was.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cerrno>
#include <cstring>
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

// What stands under the name before the run, and what the disk does.
enum class Standing { Nothing, GoodFile, Fifo, Device, Link, GoodFileOnAFullDisk };

struct OutputCase {
    std::string name;
    std::vector<std::string> args;  // after --headless --mute --data-dir
    std::string script;             // written as run.script when not empty
    std::string target;             // relative to the run's folder
    Standing standing;
    rlim_t fileSizeLimit;  // RLIM_INFINITY: none
    int exitCode;
    std::string named;  // in the error, besides the target
    // What stood there was replaced by the run's first save, which is kept whole when a later
    // one fails (a recording saves as it goes).
    bool keepsTheFirstSave = false;
};

void PrintTo(const OutputCase& c, std::ostream* out) { *out << c.name; }

const std::string kGood = "a good file from an earlier run";
const std::string kLongName = std::string(250 - std::string(".script").size(), 'r') + ".script";
// Where a full disk's target lies: a small tmpfs mounted there for the run.
const std::string kDiskFolder = "disk";

// Fills the disk under `folder` until it takes no more.
void fillUp(const fs::path& folder) {
    std::ofstream filler(folder / "filler", std::ios::binary);
    const std::string block(4096, 'f');
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) filler.flush();
}

void plant(const fs::path& target, Standing standing) {
    if (standing != Standing::Nothing) fs::create_directories(target.parent_path());
    switch (standing) {
    case Standing::Nothing: break;
    case Standing::GoodFile:
    case Standing::GoodFileOnAFullDisk: std::ofstream(target) << kGood; break;
    case Standing::Fifo: ASSERT_EQ(::mkfifo(target.c_str(), 0644), 0); break;
    case Standing::Device:
        // The full device's numbers, in a scratch folder: as `--shot /dev/full` would meet it.
        if (::mknod(target.c_str(), S_IFCHR | 0644, makedev(1, 7)) != 0)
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
    case Standing::GoodFileOnAFullDisk:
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

// What a writer is asked for: its options, the script they name (if any) and the file.
struct Aimed {
    std::vector<std::string> args;
    std::string script;
    std::string target;
};

// One of the program's writers, aimed at a file in `folder`.
struct Writer {
    const char* name;
    // A size limit below what this writer writes and above what the rest of the run does:
    // less than any 1136 x 640 picture, even a black one packed as tight as deflate goes
    // (about 1,000 bytes into one: 2.8 KB), and than the 4 KB of a scene dump; less than a
    // recording's first lines for a recording.
    rlim_t belowItsSize;
    Aimed (*aim)(const std::string& folder);
    bool savesAsItGoes = false;
};

const Writer kWriters[] = {
    {"ShotOption", 2048,
     [](const std::string& folder) {
         return Aimed{{"--frames", "5", "--shot", folder + "/shot.png"}, "", folder + "/shot.png"};
     }},
    {"ScriptShot", 2048,
     [](const std::string& folder) {
         return Aimed{{"--script", "run.script"},
                      "wait 5\nshot " + folder + "/shot.png\n",
                      folder + "/shot.png"};
     }},
    {"PictureSeries", 2048,
     [](const std::string& folder) {
         return Aimed{
             {"--frames", "30", "--screenshot-dir", folder + "/series", "--screenshot-every", "10"},
             "",
             folder + "/series/frame-000010.png"};
     }},
    {"DumpOption", 2048,
     [](const std::string& folder) {
         return Aimed{
             {"--frames", "5", "--dump", folder + "/scene.json"}, "", folder + "/scene.json"};
     }},
    {"ScriptDump", 2048,
     [](const std::string& folder) {
         return Aimed{{"--script", "run.script"},
                      "wait 5\ndump " + folder + "/scene.json\n",
                      folder + "/scene.json"};
     }},
    // The run's own log goes to a file as well, so the limit must let its lines through: the
    // taps make the whole recording several times the limit, its first lines well under it.
    {"Recording", 2048,
     [](const std::string& folder) {
         std::string taps = "wait 5\n";
         for (int i = 0; i < 150; ++i) taps += "tap 568 400\nwait 1\n";
         return Aimed{{"--script", "run.script", "--record", folder + "/run.script"},
                      taps,
                      folder + "/run.script"};
     },
     true},
};

std::vector<OutputCase> everyWriterOnEveryFault() {
    struct Fault {
        const char* name;
        Standing standing;
        bool sizeLimited;
        std::string named;
    };
    const Fault faults[] = {
        {"OntoAFifo", Standing::Fifo, false, "this is a FIFO"},
        {"OntoADevice", Standing::Device, false, "this is a device"},
        {"OntoALink", Standing::Link, false, "this is a symbolic link"},
        {"OnAFullDisk", Standing::GoodFileOnAFullDisk, false, std::strerror(ENOSPC)},
        {"PastTheFileSizeLimit", Standing::GoodFile, true, std::strerror(EFBIG)},
    };
    std::vector<OutputCase> cases;
    for (const Writer& writer : kWriters) {
        for (const Fault& fault : faults) {
            const bool onDisk = fault.standing == Standing::GoodFileOnAFullDisk;
            Aimed aimed = writer.aim(onDisk ? kDiskFolder : "out");
            cases.push_back(OutputCase{std::string(writer.name) + fault.name, std::move(aimed.args),
                                       std::move(aimed.script), std::move(aimed.target),
                                       fault.standing,
                                       fault.sizeLimited ? writer.belowItsSize : RLIM_INFINITY, 1,
                                       fault.named, fault.sizeLimited && writer.savesAsItGoes});
        }
    }
    cases.push_back(OutputCase{"ShotIntoAMissingFolder",
                               {"--frames", "5", "--shot", "gone/shot.png"},
                               {},
                               "gone/shot.png",
                               Standing::Nothing,
                               RLIM_INFINITY,
                               1,
                               "No such file or directory"});
    cases.push_back(OutputCase{"RecordingWithTheLongestName",
                               {"--frames", "5", "--record", kLongName},
                               {},
                               kLongName,
                               Standing::Nothing,
                               RLIM_INFINITY,
                               0,
                               ""});
    return cases;
}

// A full disk is a small tmpfs of the test's own over the target's folder, where one can be
// mounted (root), so that filling it touches no real disk.
class FullDisk {
public:
    explicit FullDisk(const fs::path& folder) : folder_(folder) {
        fs::create_directories(folder_);
        mounted_ = ::mount("tmpfs", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV,
                           "size=256k,mode=0755") == 0;
        if (!mounted_) error_ = std::strerror(errno);
    }
    ~FullDisk() {
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& error() const { return error_; }

private:
    fs::path folder_;
    bool mounted_ = false;
    std::string error_;
};

class OutputFileTest : public ::testing::TestWithParam<OutputCase> {};

TEST_P(OutputFileTest, WritesOnlyWhatItCanAndSaysWhyOnce) {
    const OutputCase& c = GetParam();
    const ScratchDir scratch("output-file");
    if (!c.script.empty()) std::ofstream(scratch / "run.script") << c.script;
    const fs::path target = scratch / c.target;
    std::unique_ptr<FullDisk> disk;
    if (c.standing == Standing::GoodFileOnAFullDisk) {
        disk = std::make_unique<FullDisk>(scratch / kDiskFolder);
        if (!disk->mounted())
            GTEST_SKIP() << "a full disk needs a small tmpfs, which cannot be mounted here: "
                         << disk->error();
    }
    plant(target, c.standing);
    if (::testing::Test::IsSkipped()) return;
    if (disk) fillUp(scratch / kDiskFolder);
    std::vector<std::string> args = {"--headless", "--mute", "--data-dir",
                                     (scratch / "data").string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    fs::create_directories(scratch / "data");

    ProgramResult result;
    {
        const varnok_test::FileSizeLimit limit(c.fileSizeLimit);
        ASSERT_TRUE(limit.active());
        // A writer that opens a FIFO waits for a reader for ever: far less than this.
        result = ProgramRun::run(VARNOK_PROGRAM, args, scratch.path(), std::chrono::seconds(30));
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
    if (c.keepsTheFirstSave) {
        const std::string kept = readFile(target);
        EXPECT_NE(kept.find("\nseed "), std::string::npos) << kept;
        EXPECT_EQ(kept.back(), '\n') << "the first save was cut";
    } else {
        expectAsItWas(target, c.standing);
    }
    if (!fs::is_directory(target.parent_path())) return;
    for (const auto& entry : fs::directory_iterator(target.parent_path()))
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
}

INSTANTIATE_TEST_SUITE_P(Faults, OutputFileTest, ::testing::ValuesIn(everyWriterOnEveryFault()),
                         [](const auto& info) { return info.param.name; });

}  // namespace

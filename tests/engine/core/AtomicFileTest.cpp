// The crash-safe file helper: what it reads, what a failed write leaves, what it sets aside.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "FileSizeLimit.h"
#include "engine/store/AtomicFile.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Runs AtomicFile against real files in a folder of the running test's own. The fixture makes and
// clears that folder, turns short names into full paths and lists the temporary files still in it.
// Plain tests follow one file through writing, reading, failing and setting aside. The two
// parameterised suites take rows that each plant something at the path, call read or write on it
// once, and look for the row's words in the error. The write rows also check afterwards that the
// planted thing is unchanged.
class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run side by side out of each other's
        // files. A parameterised test's name holds a slash, as in IsUnreadableWithItsReason/Fifo,
        // so its folder has a parent that create_directories must make as well.
        folder = fs::temp_directory_path() /
                 ("atomic-file-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids come round again, so a folder from a run that was killed could still be
        // here; its files would break the checks for Missing and for leftovers.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    std::string path(const char* name) const { return (folder / name).string(); }
    // Temporary files a save left in the folder.
    std::vector<std::string> leftovers() const {
        // Matches ".tmp" anywhere in the name, because the temporary names carry more after it, as
        // in "a.json.tmp-" followed by a suffix.
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename().string().find(".tmp") != std::string::npos)
                found.push_back(entry.path().filename().string());
        return found;
    }
    fs::path folder;
};

TEST_F(AtomicFileTest, ReadsWhatItWroteAndLeavesNoTemporaryFile) {
    EXPECT_EQ(AtomicFile::read(path("a.json")).status, AtomicFile::ReadResult::Status::Missing);
    const AtomicFile::WriteResult w = AtomicFile::write(path("a.json"), "{\"x\": 1}\n");
    ASSERT_TRUE(w.written) << w.error;
    // Syncing the folder has a result of its own beside written, so it is checked on its own.
    EXPECT_TRUE(w.folderSynced);
    const AtomicFile::ReadResult r = AtomicFile::read(path("a.json"));
    EXPECT_EQ(r.status, AtomicFile::ReadResult::Status::Read);
    EXPECT_EQ(r.text, "{\"x\": 1}\n");
    EXPECT_TRUE(leftovers().empty());
}

TEST_F(AtomicFileTest, AFileThatExistsButCannotBeReadIsUnreadableNotMissing) {
    fs::create_directories(path("a.json"));  // even root cannot read a folder as a file
    const AtomicFile::ReadResult r = AtomicFile::read(path("a.json"));
    EXPECT_EQ(r.status, AtomicFile::ReadResult::Status::Unreadable);
    EXPECT_FALSE(r.error.empty());

    std::string error;
    // The returned path is the old name with the suffix added. The move also frees the old name,
    // which the write below needs, since a folder there would be refused.
    EXPECT_EQ(AtomicFile::setAside(path("a.json"), ".corrupt", error), path("a.json.corrupt"));
    EXPECT_TRUE(fs::is_directory(path("a.json.corrupt"))) << "kept for a person to look at";
    EXPECT_TRUE(AtomicFile::write(path("a.json"), "{}").written);
}

TEST_F(AtomicFileTest, AFailedWriteKeepsTheOldFileAndNamesWhatFailed) {
    ASSERT_TRUE(AtomicFile::write(path("a.json"), "old").written);
    {
        // The limit lives only in this block, so it is gone before the old file is read back. The
        // third byte of "new" is the one that does not fit.
        const varnok_test::FileSizeLimit fullDisk(2);  // the disk takes two bytes of "new"
        // Without a working limit the write would succeed and the checks below would not be about
        // a failed write at all.
        ASSERT_TRUE(fullDisk.active());
        const AtomicFile::WriteResult w = AtomicFile::write(path("a.json"), "new");
        EXPECT_FALSE(w.written);
        // The error names the temporary file, not a.json: the new text goes there first, which is
        // why the old file survives a write cut short.
        EXPECT_NE(w.error.find(path("a.json.tmp-")), std::string::npos) << w.error;
        // A file size limit is reported as EFBIG, unlike a disk that is really full, which gives
        // ENOSPC.
        EXPECT_NE(w.error.find(std::strerror(EFBIG)), std::string::npos) << w.error;
    }
    EXPECT_EQ(AtomicFile::read(path("a.json")).text, "old");
    EXPECT_TRUE(leftovers().empty()) << "the cut temporary file is removed";
}

// What a hostile tester plants under the file's name: each is refused at once with what it
// is, and the reader neither blocks nor reads without end.
struct PlantedFile {
    const char* name;
    std::function<void(const std::string& path)> plant;
    const char* why;  // in the error
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const PlantedFile& c, std::ostream* out) { *out << c.name; }

// The fixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class AtomicFileReadTest : public AtomicFileTest,
                           public ::testing::WithParamInterface<PlantedFile> {};

TEST_P(AtomicFileReadTest, IsUnreadableWithItsReason) {
    GetParam().plant(path("a.json"));
    const AtomicFile::ReadResult r = AtomicFile::read(path("a.json"));
    EXPECT_EQ(r.status, AtomicFile::ReadResult::Status::Unreadable);
    EXPECT_NE(r.error.find(GetParam().why), std::string::npos) << r.error;
    // A refused file hands over no text, not even the part that would have fitted under the limit.
    EXPECT_TRUE(r.text.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Planted, AtomicFileReadTest,
    ::testing::Values(
        PlantedFile{"Folder", [](const std::string& p) { fs::create_directory(p); }, "a folder"},
        PlantedFile{"Fifo", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
                    "a FIFO"},
        PlantedFile{"LinkToDevZero",
                    [](const std::string& p) { fs::create_symlink("/dev/zero", p); }, "a device"},
        PlantedFile{"TooLarge",
                    [](const std::string& p) {
                        // One byte past the limit is the smallest size that must be refused. The
                        // unnamed stream closes at the end of the statement, so the whole file is
                        // in place before read looks at it.
                        std::ofstream(p) << std::string(AtomicFile::kMaxSmallFileBytes + 1, ' ');
                    },
                    "more than the 1048576"}),
    [](const auto& info) { return std::string(info.param.name); });

// The same planted things under a name the game writes (a picture, a dump, a recording, a
// store): each is refused by what it is, and stays as it was; nothing behind a link is
// written.
struct PlantedUnderWrite {
    const char* name;
    std::function<void(const std::string& path)> plant;
    const char* why;  // in the error
    // Called with the same path after the refused write. The rows look at the entry itself,
    // through symlink_status or is_symlink, wherever following a link would hide that it had been
    // replaced.
    std::function<bool(const std::string& path)> asItWas;
};

void PrintTo(const PlantedUnderWrite& c, std::ostream* out) { *out << c.name; }

class AtomicFileWriteTest : public AtomicFileTest,
                            public ::testing::WithParamInterface<PlantedUnderWrite> {};

TEST_P(AtomicFileWriteTest, IsRefusedByWhatItIsAndLeftAsItWas) {
    const PlantedUnderWrite& c = GetParam();
    c.plant(path("a.png"));
    // GTEST_SKIP inside plant returns only from that lambda, so the test has to stop here itself.
    // Otherwise the write would find nothing planted and succeed.
    if (::testing::Test::IsSkipped()) return;
    const AtomicFile::WriteResult w = AtomicFile::write(path("a.png"), "new");
    EXPECT_FALSE(w.written);
    EXPECT_NE(w.error.find(path("a.png")), std::string::npos) << w.error;
    EXPECT_NE(w.error.find(c.why), std::string::npos) << w.error;
    EXPECT_TRUE(c.asItWas(path("a.png")));
    EXPECT_TRUE(leftovers().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Planted, AtomicFileWriteTest,
    ::testing::Values(
        PlantedUnderWrite{"Fifo",
                          [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
                          "this is a FIFO",
                          [](const std::string& p) { return fs::is_fifo(fs::symlink_status(p)); }},
        PlantedUnderWrite{
            "Device",
            [](const std::string& p) {
                // The full device's numbers, as `shot /dev/full` meets it.
                if (::mknod(p.c_str(), S_IFCHR | 0644, makedev(1, 7)) != 0)
                    GTEST_SKIP() << "cannot make a device node here";
            },
            "this is a device",
            [](const std::string& p) { return fs::is_character_file(fs::symlink_status(p)); }},
        PlantedUnderWrite{"LinkToAFile",
                          [](const std::string& p) {
                              // The target holds known text, so a write that went through the link
                              // would show. Its name has no ".tmp" in it and is not counted as a
                              // leftover.
                              std::ofstream(p + ".target") << "keep me";
                              fs::create_symlink(p + ".target", p);
                          },
                          "this is a symbolic link",
                          [](const std::string& p) {
                              std::ifstream in(p + ".target");
                              std::string kept;
                              std::getline(in, kept);
                              // Both halves matter: a rename over the link would leave the
                              // target's text whole but the link gone, and a write through it
                              // would do the reverse.
                              return fs::is_symlink(p) && kept == "keep me";
                          }},
        PlantedUnderWrite{"LinkToADevice",
                          [](const std::string& p) { fs::create_symlink("/dev/full", p); },
                          "this is a symbolic link",
                          [](const std::string& p) {
                              return fs::is_symlink(p) && fs::read_symlink(p) == "/dev/full";
                          }},
        PlantedUnderWrite{"Folder", [](const std::string& p) { fs::create_directory(p); },
                          "this is a folder",
                          [](const std::string& p) { return fs::is_directory(p); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Reading and writing differ here on purpose: a link to a regular file is followed by read, while
// write refuses any link at its own path.
TEST_F(AtomicFileTest, ALinkToARegularFileIsReadThrough) {
    ASSERT_TRUE(AtomicFile::write(path("real.json"), "{}").written);
    fs::create_symlink(path("real.json"), path("a.json"));
    EXPECT_EQ(AtomicFile::read(path("a.json")).text, "{}");
}

TEST_F(AtomicFileTest, ALinkPlantedAtATemporaryNameIsNeverFollowed) {
    ASSERT_TRUE(AtomicFile::write(path("victim"), "keep me").written);
    // This is the bare ".tmp" name without the "-" and suffix that the write's own temporary files
    // carry.
    fs::create_symlink(path("victim"), path("a.json.tmp"));
    ASSERT_TRUE(AtomicFile::write(path("a.json"), "new").written);
    EXPECT_EQ(AtomicFile::read(path("victim")).text, "keep me");
    EXPECT_TRUE(fs::is_symlink(path("a.json.tmp"))) << "left alone";
    EXPECT_EQ(AtomicFile::read(path("a.json")).text, "new");
    // The new file ends up with mode 0644. Masking with perms::all leaves the set-id and sticky
    // bits out of the comparison.
    EXPECT_EQ(fs::status(path("a.json")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
}

}  // namespace
}  // namespace engine

// The crash-safe file helper: what it reads, what a failed write leaves, what it sets aside.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/store/AtomicFile.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("atomic-file-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    std::string path(const char* name) const { return (folder / name).string(); }
    fs::path folder;
};

TEST_F(AtomicFileTest, ReadsWhatItWroteAndLeavesNoTemporaryFile) {
    EXPECT_EQ(AtomicFile::read(path("a.json")).status, AtomicFile::ReadResult::Status::Missing);
    const AtomicFile::WriteResult w = AtomicFile::write(path("a.json"), "{\"x\": 1}\n");
    ASSERT_TRUE(w.written) << w.error;
    EXPECT_TRUE(w.folderSynced);
    const AtomicFile::ReadResult r = AtomicFile::read(path("a.json"));
    EXPECT_EQ(r.status, AtomicFile::ReadResult::Status::Read);
    EXPECT_EQ(r.text, "{\"x\": 1}\n");
    EXPECT_FALSE(fs::exists(path("a.json.tmp")));
}

TEST_F(AtomicFileTest, AFileThatExistsButCannotBeReadIsUnreadableNotMissing) {
    fs::create_directories(path("a.json"));  // even root cannot read a folder as a file
    const AtomicFile::ReadResult r = AtomicFile::read(path("a.json"));
    EXPECT_EQ(r.status, AtomicFile::ReadResult::Status::Unreadable);
    EXPECT_FALSE(r.error.empty());

    std::string error;
    EXPECT_EQ(AtomicFile::setAside(path("a.json"), ".corrupt", error), path("a.json.corrupt"));
    EXPECT_TRUE(fs::is_directory(path("a.json.corrupt"))) << "kept for a person to look at";
    EXPECT_TRUE(AtomicFile::write(path("a.json"), "{}").written);
}

TEST_F(AtomicFileTest, AFailedWriteKeepsTheOldFileAndNamesWhatFailed) {
    ASSERT_TRUE(AtomicFile::write(path("a.json"), "old").written);
    fs::create_directories(path("a.json.tmp"));  // the temporary file cannot be created
    const AtomicFile::WriteResult w = AtomicFile::write(path("a.json"), "new");
    EXPECT_FALSE(w.written);
    EXPECT_NE(w.error.find("a.json.tmp"), std::string::npos) << w.error;
    EXPECT_EQ(AtomicFile::read(path("a.json")).text, "old");
}

}  // namespace
}  // namespace engine

// Settings saved onto a disk that refuses the write (full, read-only, its folder replaced by
// a file): the failure is logged, the old file stays as it was, and the refused change is
// written with the next save once the disk takes writes again.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "ScratchDir.h"
#include "engine/store/KeyValueStore.h"
#include "game/SessionData.h"

namespace fs = std::filesystem;

namespace {

// Runs one test body against each way a disk can refuse a write. SetUp() prepares a private folder
// and skips the case if its fault can't be produced here, then starts the engine on that folder.
// The body saves once normally, calls arrange() to break the disk, saves again, calls lift() to
// heal it and reads the file back. arrange() and lift() switch on the same parameter and must stay
// mirror images, with mounted_ and arranged_ telling them and TearDown() what there is to undo.
enum class DiskFault { Full, ReadOnly, FolderReplacedByFile };

struct DiskFaultCase {
    const char* name;
    DiskFault fault;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const DiskFaultCase& c, std::ostream* out) { *out << c.name; }

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The settings folder lies inside a small tmpfs of its own where one can be mounted (root),
// so that filling it up or making it read-only touches no real disk.
class SettingsDiskFaultTest : public EngineTest,
                              public ::testing::WithParamInterface<DiskFaultCase> {
protected:
    void SetUp() override {
        scratch_ = std::make_unique<ScratchDir>("disk");
        base_ = scratch_->path().string();
        // Mounted before the data folder is created, because a mount hides whatever the directory
        // held before.
        mounted_ = ::mount("tmpfs", base_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV,
                           "size=64k,mode=0755") == 0;
        mountError_ = mounted_ ? "" : std::strerror(errno);
        folder_ = base_ + "/data";
        ASSERT_TRUE(fs::create_directory(folder_));
        if (const std::string why = whyCannotArrange(); !why.empty()) GTEST_SKIP() << why;
        EngineTest::SetUp();
    }

    void TearDown() override {
        // Still set only when the body ended before its own lift(), for example through an
        // exception.
        if (arranged_) lift();
        EngineTest::TearDown();
        // The mount has to go before the scratch directory, since a mount point can't be removed;
        // MNT_DETACH works even while a file in it is still open.
        if (mounted_) ::umount2(base_.c_str(), MNT_DETACH);
        scratch_.reset();
    }

    void adjustOptions(engine::EngineOptions& options) override { options.writableDir = folder_; }

    std::string whyCannotArrange() const {
        const bool root = geteuid() == 0;
        switch (GetParam().fault) {
        case DiskFault::Full:
            if (!mounted_)
                return "a full disk needs a small tmpfs, which cannot be mounted here: " +
                       mountError_;
            break;
        case DiskFault::ReadOnly:
            // Permission bits don't stop root, so the chmod fallback in arrange() only serves
            // other users.
            if (!mounted_ && root)
                return "root writes into any folder, and no tmpfs can be remounted read-only "
                       "here: " +
                       mountError_;
            break;
        case DiskFault::FolderReplacedByFile: break;
        }
        return {};
    }

    void arrange() {
        // Set before the fault is made, so that one that fails halfway is undone too.
        arranged_ = true;
        switch (GetParam().fault) {
        case DiskFault::Full: fillDisk(); break;
        case DiskFault::ReadOnly:
            if (mounted_)
                ASSERT_EQ(::mount(nullptr, base_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr),
                          0)
                    << std::strerror(errno);
            else
                ASSERT_EQ(::chmod(folder_.c_str(), 0555), 0);
            break;
        case DiskFault::FolderReplacedByFile:
            // The real folder, with the saved settings in it, waits under the new name until
            // lift() moves it back.
            fs::rename(folder_, folder_ + ".away");
            std::ofstream(folder_) << "not a folder";
            break;
        }
    }

    void lift() {
        arranged_ = false;
        // Errors are dropped so that clearing up, also from TearDown(), doesn't throw.
        std::error_code ignored;
        switch (GetParam().fault) {
        case DiskFault::Full: fs::remove(base_ + "/filler", ignored); break;
        case DiskFault::ReadOnly:
            if (mounted_)
                ::mount(nullptr, base_.c_str(), nullptr, MS_REMOUNT, nullptr);
            else
                ::chmod(folder_.c_str(), 0755);
            break;
        case DiskFault::FolderReplacedByFile:
            fs::remove(folder_, ignored);
            fs::rename(folder_ + ".away", folder_, ignored);
            break;
        }
    }

    void fillDisk() {
        std::ofstream filler(base_ + "/filler", std::ios::binary);
        const std::vector<char> block(4096, 'x');
        // Each block is flushed because a buffered write would report the full disk late. 64 KiB
        // holds at most 16 blocks of 4096 bytes, so the loop ends long before its limit of 1000.
        for (int i = 0; i < 1000 && filler; ++i) filler.write(block.data(), block.size()).flush();
        ASSERT_FALSE(filler) << "the 64 KiB tmpfs took 4 MB";
    }

    std::string settingsPath() { return engine().store().path(); }

    std::unique_ptr<ScratchDir> scratch_;
    std::string base_;
    std::string folder_;
    bool mounted_ = false;
    std::string mountError_;
    bool arranged_ = false;
};

TEST_P(SettingsDiskFaultTest, ARefusedSaveIsLoggedKeepsTheOldFileAndIsWrittenLater) {
    SessionData* session = SessionData::getInstance();
    session->changeSoundStatus();
    const std::string saved = readFile(settingsPath());
    ASSERT_FALSE(saved.empty());

    arrange();
    // Cleared after the fault is in place, so the messages checked below come from the refused
    // save.
    engine().log().clear();
    session->changeMusicStatus();
    EXPECT_TRUE(logContains("settings not saved")) << "the refused save is reported";
    EXPECT_TRUE(logContains(settingsPath())) << "the report names the settings file";
    // The file is read only after this, as its path leads nowhere while a plain file stands in for
    // the folder.
    lift();

    EXPECT_EQ(readFile(settingsPath()), saved) << "the old settings are kept as they were";
    for (const auto& entry : fs::directory_iterator(fs::path(settingsPath()).parent_path()))
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos)
            << "half-written file left: " << entry.path();
    session->updateTimePlay();
    // A second store loads from disk, so values held only in the engine's memory can't satisfy the
    // checks. The defaults of true make a missing key fail as well.
    const engine::KeyValueStore reread(settingsPath());
    EXPECT_FALSE(reread.getBool("isSoundOn", true));
    EXPECT_FALSE(reread.getBool("isMusicOn", true)) << "the change the disk refused is not lost";
    EXPECT_EQ(reread.getInt("timePlayGame", 0), 1);
}

INSTANTIATE_TEST_SUITE_P(Faults, SettingsDiskFaultTest,
                         ::testing::Values(DiskFaultCase{"FullDisk", DiskFault::Full},
                                           DiskFaultCase{"ReadOnlyFolder", DiskFault::ReadOnly},
                                           DiskFaultCase{"FolderReplacedByFile",
                                                         DiskFault::FolderReplacedByFile}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// The settings file: nothing written that was not set, values that survive a restart, a
// damaged file kept aside, a failed write that keeps the old file, and a writer killed at
// any moment that never leaves a file which fails to parse.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "EngineFixture.h"
#include "FileSizeLimit.h"
#include "ScratchDir.h"
#include "engine/store/KeyValueStore.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class KeyValueStoreTest : public FakeEngineTest {
protected:
    std::string path() const { return writableDir() + "/settings-under-test.json"; }
};

TEST_F(KeyValueStoreTest, FreshStoreGivesDefaultsAndWritesNothing) {
    KeyValueStore store(path());
    EXPECT_TRUE(store.getBool("isSoundOn", true));
    EXPECT_EQ(store.getInt("timePlayGame", 7), 7);
    EXPECT_TRUE(store.flush());
    EXPECT_FALSE(fs::exists(path())) << "reading defaults is not setting them";
}

TEST_F(KeyValueStoreTest, ValuesPersistAcrossInstancesAndOnlySetKeysAreWritten) {
    {
        KeyValueStore store(path());
        store.setBool("isMusicOn", false);
        store.setInt("timePlayGame", 3);
        EXPECT_TRUE(store.flush());
    }
    const auto json = nlohmann::json::parse(readFile(path()));
    EXPECT_EQ(json, nlohmann::json({{"isMusicOn", false}, {"timePlayGame", 3}}));
    KeyValueStore again(path());
    EXPECT_FALSE(again.getBool("isMusicOn", true));
    EXPECT_EQ(again.getInt("timePlayGame", 0), 3);
    EXPECT_EQ(again.getInt("isMusicOn", 42), 42) << "a key of the other type reads as the default";
}

TEST_F(KeyValueStoreTest, CorruptFileGivesDefaultsAndIsKeptAside) {
    for (const std::string damaged : {"{\"isSoundOn\": tr", "[1, 2]", "\x89PNG\r\n"}) {
        { std::ofstream(path(), std::ios::binary | std::ios::trunc) << damaged; }
        engine().log().clear();
        KeyValueStore store(path());
        EXPECT_TRUE(store.getBool("isSoundOn", true)) << damaged;
        EXPECT_EQ(readFile(path() + ".corrupt"), damaged) << "the damaged file is kept as it was";
        EXPECT_FALSE(fs::exists(path()));
        EXPECT_TRUE(logContains("settings-under-test.json")) << "the log names the file";
        EXPECT_EQ(engine().log().errorCount(), 1u);
        store.setBool("isSoundOn", false);
        EXPECT_TRUE(store.flush());
        EXPECT_FALSE(KeyValueStore(path()).getBool("isSoundOn", true))
            << "a fresh file replaces it";
        fs::remove(path());
    }
}

// A save writes its own changes over what the file holds then; a file damaged since the
// load holds nothing to build on, so what this store read at its load is the base instead.
TEST_F(KeyValueStoreTest, AFileDamagedSinceTheLoadKeepsWhatTheStoreRead) {
    { std::ofstream(path()) << R"({"isMusicOn": false, "timePlayGame": 3})"; }
    KeyValueStore store(path());
    { std::ofstream(path(), std::ios::trunc) << "{\"isMusicOn\": fa"; }
    store.setBool("isSoundOn", false);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(nlohmann::json::parse(readFile(path())),
              nlohmann::json({{"isMusicOn", false}, {"isSoundOn", false}, {"timePlayGame", 3}}));
    EXPECT_EQ(readFile(path() + ".corrupt"), "{\"isMusicOn\": fa")
        << "the damaged file is kept as it was";
}

TEST_F(KeyValueStoreTest, FailedWriteIsReportedAndKeepsTheOldFile) {
    KeyValueStore store(path());
    int saves = 0;
    store.setSavedHandler([&] { ++saves; });
    store.setInt("timePlayGame", 1);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(saves, 1) << "a written save is told";
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(saves, 1) << "a flush with nothing to write is no save";
    const std::string before = readFile(path());

    {
        const varnok_test::FileSizeLimit fullDisk(4);  // even root cannot write past it
        ASSERT_TRUE(fullDisk.active());
        store.setInt("timePlayGame", 2);
        EXPECT_FALSE(store.flush());
    }
    EXPECT_TRUE(logContains("settings not saved"));
    EXPECT_EQ(readFile(path()), before);
    EXPECT_EQ(saves, 1) << "a refused write is no save";
    EXPECT_TRUE(store.flush()) << "the unsaved change is written once writing works again";
    EXPECT_EQ(saves, 2);
    EXPECT_EQ(KeyValueStore(path()).getInt("timePlayGame", 0), 2);
}

TEST_F(KeyValueStoreTest, MissingFolderMakesFlushFail) {
    const std::string folder = writableDir() + "/gone";
    fs::create_directory(folder);
    KeyValueStore store(folder + "/settings.json");
    fs::remove_all(folder);  // the lock file beside the settings goes too
    store.setBool("isSoundOn", false);
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(logContains(folder));
}

// No engine here: the child process must not share the loader thread's locks.
TEST(KeyValueStoreCrashTest, WriterKilledMidFlushNeverLeavesAnUnparsableFile) {
    ScratchDir folder("kill");
    const std::string dir = folder.path().string();
    const std::string path = dir + "/settings.json";
    {
        KeyValueStore seed(path);
        seed.setInt("timePlayGame", 0);
        ASSERT_TRUE(seed.flush());
        // Read back here once, so that every child starts with the reading code already run:
        // under an emulator, code a child runs for the first time costs it milliseconds of
        // translation, long enough for most kills to come before its first save.
        ASSERT_EQ(KeyValueStore(path).getInt("timePlayGame", -1), 0);
    }
    std::mt19937 random(12345);
    // Up to 5 ms: under an emulator a child needs about 3 ms to reach its first save.
    std::uniform_int_distribution<int> delayMicros(0, 5000);
    int lastSeen = -1;
    for (int trial = 0; trial < 200; ++trial) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            KeyValueStore store(path);
            const int start = store.getInt("timePlayGame", 0);
            for (int i = 1; i <= 100000; ++i) {
                store.setInt("timePlayGame", start + i);
                store.setBool("isSoundOn", i % 2 == 0);
                store.flush();
            }
            _exit(0);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);

        const std::string text = readFile(path);
        const auto json = nlohmann::json::parse(text, nullptr, false);
        ASSERT_FALSE(json.is_discarded()) << "trial " << trial << " left: " << text;
        ASSERT_TRUE(json.contains("timePlayGame")) << "trial " << trial << " left: " << text;
        const int value = json["timePlayGame"].get<int>();
        EXPECT_GE(value, lastSeen) << "a kill never brings back an older file";
        lastSeen = value;
    }
    EXPECT_GT(lastSeen, 0) << "the writers were killed before they ever wrote";
}

}  // namespace

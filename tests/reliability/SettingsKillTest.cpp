// A game killed while it saves its settings: whatever moment the kill lands on, the next
// start finds a whole settings file holding the last finished save or the one in flight.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>

#include "FakeBackend.h"
#include "ScratchDir.h"
#include "SharedRecord.h"
#include "app/GameBoot.h"
#include "engine/Engine.h"
#include "engine/store/KeyValueStore.h"
#include "game/SessionData.h"

namespace fs = std::filesystem;

namespace {

constexpr int kTrials = 100;
constexpr int kMaxRunCount = 10000;

// What the saving child tells the test through memory both processes share.
struct SaveProgress {
    std::atomic<int> lastFinished;  // the run count of the last save that returned
    std::atomic<int> saves;
};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int nextRunCount(int count) { return count >= kMaxRunCount ? 1 : count + 1; }

// The child is the game: its own engine, the settings singleton, a save on every run count.
[[noreturn]] void saveForever(const std::string& dir, SaveProgress* progress) {
    app::GameBoot::Options options;
    options.engine.resourceDir = VARNOK_RESOURCES_DIR;
    options.engine.writableDir = dir;
    options.engine.echoLog = false;
    options.makeBackend = varnok_test::FakeBackend::make;
    app::GameBoot game(std::move(options));
    SessionData* session = SessionData::getInstance();
    progress->lastFinished = session->timePlayGame;
    for (;;) {
        session->updateTimePlay();
        progress->lastFinished = session->timePlayGame;
        ++progress->saves;
    }
}

bool waitForFirstSave(const SaveProgress& progress) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (progress.saves == 0) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::yield();
    }
    return true;
}

class SettingsKillTest : public ::testing::Test {
protected:
    std::string settingsPath() const { return (dir_ / "settings.json").string(); }

    ScratchDir dir_{"kill"};
    varnok_test::SharedRecord<SaveProgress> progress_;
};

// No engine in this process: the child must not inherit a loader thread's locks.
TEST_F(SettingsKillTest, AKillAtAnyMomentLeavesTheOldOrTheNewSettings) {
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> killAfterMicros(0, 4000);
    int inFlightSaveKept = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        progress_->saves = 0;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) saveForever(dir_.path().string(), progress_.get());
        // After the first save every moment of the child's life is inside the saving loop.
        const bool saving = waitForFirstSave(*progress_);
        std::this_thread::sleep_for(std::chrono::microseconds(killAfterMicros(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(saving) << "trial " << trial << ": the child never saved";
        ASSERT_TRUE(WIFSIGNALED(status)) << "trial " << trial << ": the child ended by itself";

        const std::string text = readFile(settingsPath());
        const auto json = nlohmann::json::parse(text, nullptr, false);
        ASSERT_TRUE(json.is_object()) << "trial " << trial << " left a torn file: " << text;
        const int old = progress_->lastFinished;
        const int found = json.value("timePlayGame", -1);
        ASSERT_TRUE(found == old || found == nextRunCount(old))
            << "trial " << trial << ": the file holds " << found << " after the save of " << old
            << " finished";
        if (found != old) ++inFlightSaveKept;
        const engine::KeyValueStore reread(settingsPath());
        EXPECT_EQ(reread.getInt("timePlayGame", -1), found);
        ASSERT_FALSE(fs::exists(settingsPath() + ".corrupt"))
            << "trial " << trial << ": the file was set aside";
    }
    RecordProperty("killsThatKeptTheSaveInFlight", inFlightSaveKept);
}

}  // namespace

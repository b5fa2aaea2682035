// Two games on one data folder, saving their settings at the same time: no save fails, a
// reader never meets an empty or cut file, and killing both writers at any moment leaves a
// file that parses. VARNOK_STRESS_SCALE multiplies the saves and the kills for a long run
// (scripts/file-stress).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>

#include "ScratchDir.h"
#include "SharedRecord.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/KeyValueStore.h"

namespace fs = std::filesystem;

namespace {

constexpr int kWriters = 2;

int stressScale() {
    const char* scale = std::getenv("VARNOK_STRESS_SCALE");
    const int n = scale ? std::atoi(scale) : 1;
    return n > 0 ? n : 1;
}

// What the writers tell the test through memory all processes share.
struct WriterReport {
    std::atomic<int> saves[kWriters];
    std::atomic<int> failed[kWriters];
    std::atomic<int> finished;
};

// Sets a few keys on every save, so that a cut file would be seen as one.
bool saveOnce(engine::KeyValueStore& store, int writer, int count) {
    store.setInt("writer", writer);
    store.setInt("timePlayGame", count);
    store.setBool("isSoundOn", count % 2 == 0);
    store.setBool("isMusicOn", count % 3 == 0);
    return store.flush();
}

[[noreturn]] void writeSettings(const std::string& path, int writer, int saves,
                                WriterReport* report) {
    engine::KeyValueStore store(path);
    for (int i = 1; saves == 0 || i <= saves; ++i) {
        if (!saveOnce(store, writer, i)) ++report->failed[writer];
        ++report->saves[writer];
    }
    ++report->finished;
    _exit(0);
}

// Empty when the text is one whole save of a writer.
std::string whyNotWhole(const std::string& text) {
    if (text.empty()) return "empty";
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) return "not a JSON object";
    for (const char* key : {"writer", "timePlayGame", "isSoundOn", "isMusicOn"})
        if (!json.contains(key)) return std::string("no \"") + key + "\"";
    return {};
}

class TwoWritersTest : public ::testing::Test {
protected:
    std::string path() const { return (dir_ / "settings.json").string(); }

    void startWriters(int saves, pid_t* children) {
        for (int w = 0; w < kWriters; ++w) {
            report_->saves[w] = 0;
            report_->failed[w] = 0;
        }
        report_->finished = 0;
        for (int w = 0; w < kWriters; ++w) {
            children[w] = fork();
            ASSERT_GE(children[w], 0);
            if (children[w] == 0) writeSettings(path(), w, saves, report_.get());
        }
    }

    ScratchDir dir_{"writers"};
    varnok_test::SharedRecord<WriterReport> report_;
};

TEST_F(TwoWritersTest, NoSaveFailsAndNoReaderSeesACutFile) {
    const int saves = 2000 * stressScale();
    pid_t children[kWriters];
    startWriters(saves, children);
    int reads = 0;
    int badReads = 0;
    std::string firstBad;
    while (report_->finished < kWriters) {
        const engine::AtomicFile::ReadResult file = engine::AtomicFile::read(path());
        if (file.status == engine::AtomicFile::ReadResult::Status::Missing)
            continue;  // before the first save
        ++reads;
        const std::string why = whyNotWhole(file.text);
        if (!why.empty() && ++badReads == 1) firstBad = why + ": " + file.text;
    }
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    for (int w = 0; w < kWriters; ++w) {
        EXPECT_EQ(report_->saves[w], saves) << "writer " << w;
        EXPECT_EQ(report_->failed[w], 0) << "writer " << w << " had saves fail";
    }
    EXPECT_GT(reads, 0);
    EXPECT_EQ(badReads, 0) << "of " << reads << " reads; the first: " << firstBad;
    // The last save to finish is some writer's last one.
    const engine::KeyValueStore last(path());
    EXPECT_EQ(last.getInt("timePlayGame", -1), saves);
    RecordProperty("reads", reads);
}

TEST_F(TwoWritersTest, KillingBothAtAnyMomentLeavesAFileThatParses) {
    const int trials = 1000 * stressScale();
    std::mt19937 random(20241223);
    std::uniform_int_distribution<int> killAfterMicros(0, 3000);
    for (int trial = 0; trial < trials; ++trial) {
        pid_t children[kWriters];
        startWriters(0, children);
        std::this_thread::sleep_for(std::chrono::microseconds(killAfterMicros(random)));
        for (pid_t child : children) kill(child, SIGKILL);
        for (pid_t child : children) {
            int status = 0;
            waitpid(child, &status, 0);
            ASSERT_TRUE(WIFSIGNALED(status)) << "trial " << trial << ": a writer ended by itself";
        }
        const engine::AtomicFile::ReadResult file = engine::AtomicFile::read(path());
        if (file.status == engine::AtomicFile::ReadResult::Status::Missing)
            continue;  // killed before any save
        const std::string why = whyNotWhole(file.text);
        ASSERT_TRUE(why.empty()) << "trial " << trial << " left a file that is " << why << ": "
                                 << file.text;
        ASSERT_FALSE(fs::exists(path() + ".corrupt")) << "trial " << trial;
    }
    RecordProperty("trials", trials);
}

}  // namespace

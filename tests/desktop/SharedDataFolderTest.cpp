// Two games on one data folder, each with its own leaderboard and achievements opened on the
// same files, saving as fast as they can and killed at random moments: no best score that
// either saved and no achievement that either earned is ever lost, and the files parse after
// every kill. Then the temporary files that killed saves leave behind: the next load of each
// store removes its own stale ones and nothing else. VARNOK_STRESS_SCALE multiplies the
// trials of the two games for a long run (scripts/file-stress).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "ScratchDir.h"
#include "SharedRecord.h"
#include "desktop/standins/LocalAchievements.h"
#include "desktop/standins/LocalLeaderboard.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/KeyValueStore.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;

constexpr int kGames = 2;

int stressScale() {
    const char* scale = std::getenv("VARNOK_STRESS_SCALE");
    const int n = scale ? std::atoi(scale) : 1;
    return n > 0 ? n : 1;
}
const std::string kSharedBoard = "SHARED";

// What each game had saved when it was killed: a submit or unlock that returned is on disk.
struct Saved {
    std::atomic<int> best[kGames];      // its latest score on the shared board
    std::atomic<int> unlocked[kGames];  // achievements "G<game>-<trial>-1" .. "-<n>" earned
};

std::string achievementOf(int game, int trial, int n) {
    return "G" + std::to_string(game) + "-" + std::to_string(trial) + "-" + std::to_string(n);
}

// One game's session: both stores opened at the start, as the desktop host does, then a best
// and an achievement after another. Its scores rise and interleave with the other game's, so
// a save that does not merge writes a lower best over the other's.
[[noreturn]] void play(const fs::path& dir, int game, int trial, Saved* saved) {
    LocalLeaderboard board((dir / "leaderboard.json").string());
    LocalAchievements achievements((dir / "achievements.json").string());
    for (int n = 1;; ++n) {
        const int score = trial * 1000000 + n * kGames + game;
        board.submit(kSharedBoard, score);
        saved->best[game] = score;
        achievements.unlock(achievementOf(game, trial, n));
        saved->unlocked[game] = n;
    }
}

nlohmann::json parsedFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return nlohmann::json::parse(in, nullptr, false);
}

void killAndReap(pid_t child) {
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
}

// A session here first, on a folder of its own, so that every child starts with the code of
// both stores already run: under an emulator, code a child runs for the first time costs it
// milliseconds of translation, long enough for most kills to come before its first save.
void warmUp() {
    const ScratchDir dir("warm-up");
    for (int round = 0; round < 2; ++round) {
        LocalLeaderboard board((dir / "leaderboard.json").string());
        board.submit(kSharedBoard, round + 1);
        LocalAchievements achievements((dir / "achievements.json").string());
        achievements.unlock(achievementOf(0, 0, round));
    }
}

TEST(SharedDataFolderTest, TwoGamesKilledAtAnyMomentLoseNoBestAndNoAchievement) {
    warmUp();
    const ScratchDir dir("shared-data");
    varnok_test::SharedRecord<Saved> saved;
    std::mt19937 random(20251226);
    // Up to 50 ms: under an emulator a game needs a few milliseconds to reach its first save.
    std::uniform_int_distribution<int> killAfterMicros(0, 50000);
    const int kTrials = 40 * stressScale();
    int earnedOverall = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        // Both orders: on even trials game 0 opens its stores first, on odd ones game 1.
        const int first = trial % 2;
        pid_t children[kGames];
        for (int game = 0; game < kGames; ++game) {
            saved->best[game] = -1;
            saved->unlocked[game] = 0;
        }
        for (int i = 0; i < kGames; ++i) {
            const int game = (first + i) % kGames;
            children[game] = fork();
            ASSERT_GE(children[game], 0);
            if (children[game] == 0) play(dir.path(), game, trial, saved.get());
            std::this_thread::sleep_for(std::chrono::microseconds(killAfterMicros(random) / 4));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(killAfterMicros(random)));
        const int killedFirst = static_cast<int>(random() % kGames);
        killAndReap(children[killedFirst]);
        std::this_thread::sleep_for(std::chrono::microseconds(killAfterMicros(random) / 4));
        killAndReap(children[1 - killedFirst]);

        const nlohmann::json scores = parsedFile(dir / "leaderboard.json");
        const nlohmann::json earned = parsedFile(dir / "achievements.json");
        const int best = std::max(saved->best[0].load(), saved->best[1].load());
        if (best >= 0) {
            ASSERT_TRUE(scores.is_object())
                << "trial " << trial << ": the leaderboard does not parse";
            ASSERT_GE(scores.value(kSharedBoard, -1), best)
                << "trial " << trial << ": a saved best was lost";
        }
        std::set<std::string> ids;
        if (earned.is_object() && earned.contains("earned"))
            ids = earned["earned"].get<std::set<std::string>>();
        for (int game = 0; game < kGames; ++game)
            for (int n = 1; n <= saved->unlocked[game]; ++n)
                ASSERT_TRUE(ids.count(achievementOf(game, trial, n)))
                    << "trial " << trial << ": " << achievementOf(game, trial, n) << " was lost";
        earnedOverall += saved->unlocked[0] + saved->unlocked[1];
        ASSERT_FALSE(fs::exists(dir / "leaderboard.json.corrupt")) << "trial " << trial;
        ASSERT_FALSE(fs::exists(dir / "achievements.json.corrupt")) << "trial " << trial;
    }
    // Earlier trials' achievements stay too: every one earned is still in the file.
    const nlohmann::json earned = parsedFile(dir / "achievements.json");
    EXPECT_GE(static_cast<int>(earned["earned"].size()), earnedOverall);
    EXPECT_GT(earnedOverall, kTrials) << "the games were killed before they saved much";
    RecordProperty("achievements", earnedOverall);
}

// One store, saving for ever in a child that is killed.
struct Store {
    const char* name;
    const char* file;
    std::function<void(const std::string& path)> saveForEver;
    std::function<void(const std::string& path)> load;
};

void PrintTo(const Store& s, std::ostream* out) { *out << s.name; }

const Store kStores[] = {
    {"Settings", "settings.json",
     [](const std::string& p) {
         engine::KeyValueStore store(p);
         for (int i = 0;; ++i) {
             store.setInt("timePlayGame", i);
             store.flush();
         }
     },
     [](const std::string& p) { engine::KeyValueStore store(p); }},
    {"Leaderboard", "leaderboard.json",
     [](const std::string& p) {
         LocalLeaderboard board(p);
         for (int i = board.best("BOARD") + 1;; ++i) board.submit("BOARD", i);
     },
     [](const std::string& p) { LocalLeaderboard board(p); }},
    {"Achievements", "achievements.json",
     [](const std::string& p) {
         LocalAchievements achievements(p);
         for (int i = 0;; ++i)
             achievements.unlock("A" + std::to_string(getpid()) + "-" + std::to_string(i));
     },
     [](const std::string& p) { LocalAchievements achievements(p); }},
};

void makeOld(const fs::path& path) {
    const struct timespec times[2] = {{std::time(nullptr) - 60, 0}, {std::time(nullptr) - 60, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

std::vector<fs::path> temporariesOf(const fs::path& dir, const std::string& file) {
    const std::string prefix = file + ".tmp-";
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0 && name.size() == prefix.size() + 6)
            found.push_back(entry.path());
    }
    return found;
}

class StaleTemporaryTest : public ::testing::TestWithParam<Store> {};

TEST_P(StaleTemporaryTest, AfterAHundredKilledSavesTheNextLoadRemovesItsOwnAndNothingElse) {
    const Store& store = GetParam();
    const ScratchDir dir("stale");
    const std::string path = (dir / store.file).string();
    std::mt19937 random(7);
    std::uniform_int_distribution<int> killAfterMicros(0, 3000);
    for (int kill = 0; kill < 100; ++kill) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            store.saveForEver(path);
            _exit(0);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(killAfterMicros(random)));
        killAndReap(child);
    }
    const size_t leftByKills = temporariesOf(dir.path(), store.file).size();

    // Things a save of this store never makes, or that are not its to remove.
    const fs::path outside = dir / "outside.txt";
    std::ofstream(outside) << "kept";
    const std::string own = std::string(store.file) + ".tmp-";
    const std::vector<fs::path> others = {
        dir / (own + "ABC"),        dir / (own + "ABCDEFG"),
        dir / (own + "AB.DEF"),     dir / "other.json.tmp-ABCDEF",
        dir / (own + "ABCDEF.bak"), dir / (std::string(store.file) + ".corrupt")};
    for (const fs::path& other : others)
        std::ofstream(other) << "not a temporary file of this store";
    fs::create_symlink(outside, dir / (own + "LINKED"));
    fs::create_directory(dir / (own + "FOLDER"));
    ASSERT_EQ(::mkfifo((dir / (own + "FIFOXX")).c_str(), 0644), 0);
    std::ofstream(dir / (own + "ABCDEF")) << "an old temporary file of this store";
    // Every one of them old enough, except a save that may be going on right now.
    for (const auto& entry : fs::directory_iterator(dir.path())) makeOld(entry.path());
    std::ofstream(dir / (own + "YOUNG1")) << "a save going on";

    store.load(path);

    std::vector<std::string> remaining;
    for (const fs::path& left : temporariesOf(dir.path(), store.file))
        remaining.push_back(left.filename().string());
    std::sort(remaining.begin(), remaining.end());
    EXPECT_EQ(remaining, (std::vector<std::string>{own + "AB.DEF", own + "FIFOXX", own + "FOLDER",
                                                   own + "LINKED", own + "YOUNG1"}))
        << leftByKills << " were left by the kills";
    for (const fs::path& other : others) EXPECT_TRUE(fs::exists(other)) << other;
    EXPECT_TRUE(fs::is_symlink(dir / (own + "LINKED")));
    EXPECT_TRUE(fs::exists(outside)) << "the link's target is never touched";
    RecordProperty("leftByKills", static_cast<int>(leftByKills));
}

INSTANTIATE_TEST_SUITE_P(Stores, StaleTemporaryTest, ::testing::ValuesIn(kStores),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace desktop

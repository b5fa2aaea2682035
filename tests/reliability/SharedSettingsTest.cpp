// Settings on a data folder that is not this game's alone: two games that load the same
// file and save in turn keep each other's changes (only the keys a game changed are written,
// over what the file holds then, and the run count adds up); a lock that a stopped game holds
// costs one wait, not one at every save; a read-only folder is said once.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "FakeBackend.h"
#include "ProgramRun.h"
#include "ScratchDir.h"
#include "TextLines.h"
#include "engine/Engine.h"
#include "engine/store/FileLock.h"
#include "game/SessionData.h"

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One game in a child process of its own, on its own engine, doing what it is told through a
// pipe: 'p' plays (the home screen's play, then a play screen built), 's' switches the sound.
// It loads its settings first and answers 'k' after each step.
class Game {
public:
    explicit Game(const std::string& dataDir) {
        int toChild[2], fromChild[2];
        if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(toChild[1]);
            ::close(fromChild[0]);
            play(dataDir, toChild[0], fromChild[1]);
        }
        ::close(toChild[0]);
        ::close(fromChild[1]);
        to_ = toChild[1];
        from_ = fromChild[0];
    }
    ~Game() {
        if (pid_ <= 0) return;
        ::close(to_);  // the child's read ends, and so does the child
        ::close(from_);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // True once the child has done it.
    bool tell(char step) { return ::write(to_, &step, 1) == 1 && answered(); }
    bool answered() {
        char answer = 0;
        return ::read(from_, &answer, 1) == 1 && answer == 'k';
    }

private:
    [[noreturn]] static void play(const std::string& dataDir, int in, int out) {
        engine::EngineOptions options;
        options.writableDir = dataDir;
        options.designSize = {1136, 640};
        options.headless = true;
        options.mute = true;
        options.echoLog = false;
        try {
            engine::Engine engine(options, varnok_test::FakeBackend::make);
            SessionData* data = SessionData::getInstance();
            char step = 'k';
            for (;;) {
                if (::write(out, &step, 1) != 1 || ::read(in, &step, 1) != 1) break;
                if (step == 'p') {
                    if (data->firstTimePlayGame) data->updateFirstTime();
                    data->updateTimePlay();
                }
                if (step == 's') data->changeSoundStatus();
                step = 'k';
            }
            SessionData::destroyInstance();
        } catch (...) {
            ::_exit(1);  // never back into the test's own code
        }
        ::_exit(0);
    }

    pid_t pid_ = -1;
    int to_ = -1;
    int from_ = -1;
};

struct Step {
    int game;
    char what;
};

struct SharingCase {
    const char* name;
    std::vector<Step> steps;  // after both games have loaded the settings
    nlohmann::json expected;  // the file at the end
};

void PrintTo(const SharingCase& c, std::ostream* out) { *out << c.name; }

class SharedSettingsTest : public ::testing::TestWithParam<SharingCase> {};

// No engine in this process: each child builds its own after the fork.
TEST_P(SharedSettingsTest, TwoGamesKeepEachOthersChanges) {
    const SharingCase& c = GetParam();
    const ScratchDir scratch("shared-settings");
    const std::string data = (scratch / "data").string();
    fs::create_directories(data);
    Game first(data);
    Game second(data);
    ASSERT_TRUE(first.answered() && second.answered()) << "a game did not start";
    Game* games[] = {&first, &second};
    for (const Step& step : c.steps)
        ASSERT_TRUE(games[step.game]->tell(step.what)) << step.game << step.what;
    EXPECT_EQ(nlohmann::json::parse(readFile(fs::path(data) / "settings.json"), nullptr, false),
              c.expected);
}

std::vector<Step> plays(int game, int times) {
    return std::vector<Step>(static_cast<size_t>(times), Step{game, 'p'});
}

std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

INSTANTIATE_TEST_SUITE_P(
    Games, SharedSettingsTest,
    ::testing::Values(
        SharingCase{"OnePlaysTheOtherSwitchesTheSoundLast",
                    {{0, 'p'}, {1, 's'}},
                    {{"firstTimePlayGame", false}, {"timePlayGame", 1}, {"isSoundOn", false}}},
        SharingCase{"OneSwitchesTheSoundTheOtherPlaysLast",
                    {{1, 's'}, {0, 'p'}},
                    {{"firstTimePlayGame", false}, {"timePlayGame", 1}, {"isSoundOn", false}}},
        SharingCase{"OnePlaysOnceTheOtherSixTimes",
                    plays(0, 1) + plays(1, 6),
                    {{"firstTimePlayGame", false}, {"timePlayGame", 7}}},
        SharingCase{
            "PlaysInTurn",
            plays(0, 1) + plays(1, 1) + plays(0, 1) + plays(1, 1) + std::vector<Step>{{1, 's'}},
            {{"firstTimePlayGame", false}, {"timePlayGame", 4}, {"isSoundOn", false}}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the folder's lock ------------------------------------------------------------------------

// A game stopped in the middle of a save (a debugger, SIGSTOP): it holds the lock and never
// lets go until it is killed.
class StoppedHolder {
public:
    explicit StoppedHolder(const std::string& lockPath) {
        pid_ = ::fork();
        if (pid_ == 0) {
            const int fd = ::open(lockPath.c_str(), O_RDONLY | O_CREAT, 0644);
            if (fd < 0 || ::flock(fd, LOCK_EX) != 0) ::_exit(1);
            ::raise(SIGSTOP);
            ::_exit(0);
        }
        int status = 0;
        stopped_ = pid_ > 0 && ::waitpid(pid_, &status, WUNTRACED) == pid_ && WIFSTOPPED(status);
    }
    ~StoppedHolder() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    StoppedHolder(const StoppedHolder&) = delete;
    StoppedHolder& operator=(const StoppedHolder&) = delete;
    bool stopped() const { return stopped_; }

private:
    pid_t pid_ = -1;
    bool stopped_ = false;
};

// A read-only folder of its own: a small tmpfs remounted read-only (root only).
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const fs::path& path) : path_(path) {
        fs::create_directories(path_);
        mounted_ = ::mount("tmpfs", path_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV,
                           "size=64k,mode=0755") == 0;
        readOnly_ = mounted_ &&
                    ::mount(nullptr, path_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
        if (!readOnly_) error_ = std::strerror(errno);
    }
    ~ReadOnlyFolder() {
        if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
    bool readOnly() const { return readOnly_; }
    const std::string& error() const { return error_; }

private:
    fs::path path_;
    bool mounted_ = false;
    bool readOnly_ = false;
    std::string error_;
};

enum class FolderFault { StuckLock, ReadOnly, LockIsAFolder, LockIsASocket };

struct LockCase {
    const char* name;
    FolderFault fault;
    const char* saidOnce;            // the one line of the run's log about it
    const char* lockFile = nullptr;  // the lock file that is no file
};

// A socket bound under `path`, as a program that listens there leaves it.
bool plantSocket(const fs::path& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string name = path.string();
    if (name.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);  // the name stays
    return bound;
}

void PrintTo(const LockCase& c, std::ostream* out) { *out << c.name; }

class DataFolderLockTest : public ::testing::TestWithParam<LockCase> {};

// A 3,000-frame run of autoplay (several saves of the settings) with the fault, and the same
// run beside it without: the fault costs at most one wait for the lock, and one line.
TEST_P(DataFolderLockTest, CostsOneWaitAtMostAndOneLine) {
    const LockCase& c = GetParam();
    const ScratchDir scratch("folder-lock");
    const fs::path data = scratch / "data";
    const fs::path clean = scratch / "clean";
    fs::create_directories(data);
    fs::create_directories(clean);
    std::unique_ptr<StoppedHolder> holder;
    std::unique_ptr<ReadOnlyFolder> readOnly;
    if (c.fault == FolderFault::StuckLock) {
        holder = std::make_unique<StoppedHolder>((data / "settings.json.lock").string());
        ASSERT_TRUE(holder->stopped()) << "the holder did not stop with the lock";
    } else if (c.fault == FolderFault::ReadOnly) {
        readOnly = std::make_unique<ReadOnlyFolder>(data);
        if (!readOnly->readOnly())
            GTEST_SKIP() << "no read-only folder can be made here: " << readOnly->error();
    } else if (c.fault == FolderFault::LockIsAFolder) {
        fs::create_directory(data / c.lockFile);
    } else {
        ASSERT_TRUE(plantSocket(data / c.lockFile)) << std::strerror(errno);
    }
    auto run = [&](const fs::path& folder) {
        const auto start = std::chrono::steady_clock::now();
        ProgramResult result = ProgramRun::run(VARNOK_PROGRAM,
                                               {"--headless", "--mute", "--autoplay", "--seed", "3",
                                                "--frames", "3000", "--data-dir", folder.string()},
                                               scratch.path());
        return std::make_pair(
            result,
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    };
    const auto [faulty, faultySeconds] = run(data);
    const auto [normal, normalSeconds] = run(clean);
    ASSERT_EQ(faulty.exitCode, 0) << faulty.describe();
    ASSERT_EQ(normal.exitCode, 0) << normal.describe();
    std::printf("[ figure   ] %s: %.2f s against %.2f s without\n", c.name, faultySeconds,
                normalSeconds);
    EXPECT_EQ(varnok_test::linesContaining(faulty.err, c.saidOnce), 1u) << faulty.describe();
    const double wait = std::chrono::duration<double>(engine::FileLock::kLongestWait).count();
    EXPECT_LT(faultySeconds - normalSeconds, 1.5 * wait) << "more than one wait for the lock";
}

INSTANTIATE_TEST_SUITE_P(
    Faults, DataFolderLockTest,
    ::testing::Values(LockCase{"LockHeldByAStoppedGame", FolderFault::StuckLock, "still locked"},
                      LockCase{"ReadOnlyFolder", FolderFault::ReadOnly,
                               "cannot open the lock file"},
                      LockCase{"SettingsLockIsAFolder", FolderFault::LockIsAFolder,
                               "settings.json.lock is a folder, not a regular "
                               "file; going on without the lock",
                               "settings.json.lock"},
                      LockCase{"LeaderboardLockIsAFolder", FolderFault::LockIsAFolder,
                               "leaderboard.json.lock is a folder, not a "
                               "regular file; going on without the lock",
                               "leaderboard.json.lock"},
                      LockCase{"LeaderboardLockIsASocket", FolderFault::LockIsASocket,
                               "leaderboard.json.lock is a socket, not a "
                               "regular file; going on without the lock",
                               "leaderboard.json.lock"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// SDL_main of libvarnok.so played as SDL's activity plays it: on a thread of its own, with
// SDL's events pushed from outside (the back key) and the host's native callbacks called
// from other threads, before, between and after runs. No JVM: host calls do nothing.
#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>
#include <optional>
#include <regex>

#include "DumpedScene.h"
#include "PrivateXServer.h"
#include "ResidentPeak.h"
#include "ScratchDir.h"
#include "TextLines.h"
#include "app/GameBoot.h"
#include "engine/Engine.h"
#include "phone/PhoneEntry.h"

extern "C" void Java_com_app_manager_AndroidManager_videoComplete(void*, void*);
extern "C" void Java_com_app_manager_AndroidManager_gameOver(void*, void*);

namespace {

namespace fs = std::filesystem;

// SDL_main leaves SDL itself initialised, as an activity's process keeps it; SDL's own state
// (its event queue, hints) goes with SDL_Quit, which the process calls once at the end.
class SdlProcess : public ::testing::Environment {
public:
    void TearDown() override { SDL_Quit(); }
};
const auto* const sdlProcess = ::testing::AddGlobalTestEnvironment(new SdlProcess);

// The phone's entry keeps the game's process-wide objects for the whole process, as a phone
// does; each test here stands for a fresh process, so this fixture resets them, explicitly,
// before each test (the entry itself never does).
class FreshProcessPerTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        app::GameBoot::resetGameState(std::nullopt);
    }
};
const bool freshProcessPerTest = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshProcessPerTest);
    return true;
}();

// SDL's video driver and display for one scope: a real window on the test's X server.
class ScopedVideo {
public:
    explicit ScopedVideo(const std::string& display) {
        for (const char* name : {"SDL_VIDEODRIVER", "DISPLAY"}) {
            const char* value = std::getenv(name);
            saved_.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
        }
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("DISPLAY", display.c_str(), 1);
    }
    ~ScopedVideo() {
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name, value->c_str(), 1);
            else
                unsetenv(name);
        }
    }
    ScopedVideo(const ScopedVideo&) = delete;
    ScopedVideo& operator=(const ScopedVideo&) = delete;

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

// SDL_main with the session's options, as a Java host test calls it.
int runSdlMain(std::vector<std::string> args) {
    args.insert(args.begin(), "varnok");
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    return SDL_main(static_cast<int>(args.size()), argv.data());
}

// SDL_main on a thread of SDL's own, as the activity's: SDL keeps per-thread state that it
// frees only for the threads it made.
class SdlMainThread {
public:
    explicit SdlMainThread(std::vector<std::string> args) : args_(std::move(args)) {
        thread_ = SDL_CreateThread(
            [](void* self) {
                auto* run = static_cast<SdlMainThread*>(self);
                run->status_ = runSdlMain(run->args_);
                return 0;
            },
            "SDLMain", this);
    }
    ~SdlMainThread() { wait(); }
    SdlMainThread(const SdlMainThread&) = delete;
    SdlMainThread& operator=(const SdlMainThread&) = delete;

    bool started() const { return thread_ != nullptr; }
    bool running() const { return status_ == -1; }
    // SDL_main's status, once it has returned.
    int wait() {
        if (thread_) SDL_WaitThread(thread_, nullptr);
        thread_ = nullptr;
        return status_;
    }

private:
    std::vector<std::string> args_;
    std::atomic<int> status_{-1};
    SDL_Thread* thread_ = nullptr;
};

std::vector<std::string> sessionArgs(const ScratchDir& scratch, const fs::path& script) {
    return {"--assets", VARNOK_RESOURCES_DIR, "--data-dir",   (scratch / "data").string(), "--seed",
            "5",        "--script",           script.string()};
}

void write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

std::string misses(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "tap 300 450\nwait 3\n";
    return text;
}

// Through the tutorial to a fight that runs (the first start of a fresh install).
const std::string kToFight =
    "settle\ntapnode \"play button.png\"\nsettle\ntapnode \"play button.png\"\nwait 30\n"
    "tapnode \"play button.png\"\nsettle\nwait 300\ntap 568 400\nwait 30\n";
// Misses until the hero falls, then the revive board.
const std::string kToReviveBoard = kToFight + misses(90) + "wait 90\n";

std::set<std::string> shownButtons(const DumpedScene& scene) {
    std::set<std::string> frames;
    for (const auto* node :
         scene.shown([](const DumpedScene::Json& n) { return n.at("class") == "ImageButton"; }))
        if (node->at("frame").is_string()) frames.insert(node->at("frame").get<std::string>());
    return frames;
}

struct BackKeyCase {
    const char* name;
    std::string reach;   // the script up to the screen
    const char* screen;  // its layer's class
    bool fightGoesOn;    // the picker must move meanwhile
};
// The case's name, not its bytes, in the test's name and its messages.
void PrintTo(const BackKeyCase& c, std::ostream* out) { *out << c.name; }

class PhoneBackKeyTest : public ::testing::TestWithParam<BackKeyCase> {};

// The game handles no hardware key on the phone: the back key is the activity's, which SDL
// gives it when the library does not trap it.
TEST_P(PhoneBackKeyTest, PressAndReleaseLeaveTheGameAsItWas) {
    const BackKeyCase& row = GetParam();
    ScratchDir scratch(std::string("phone-back-") + row.name);
    const fs::path before = scratch / "before.json";
    const fs::path after = scratch / "after.json";
    write(scratch / "back.script",
          row.reach + "dump " + before.string() + "\nwait 60\ndump " + after.string() + "\nquit\n");

    SdlMainThread game(sessionArgs(scratch, scratch / "back.script"));
    ASSERT_TRUE(game.started()) << SDL_GetError();
    bool pushed = false;
    while (!pushed && game.running()) {
        if (fs::exists(before)) {
            SDL_Event event{};
            event.type = SDL_KEYDOWN;
            event.key.state = SDL_PRESSED;
            event.key.keysym.sym = SDLK_AC_BACK;
            event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
            SDL_PushEvent(&event);
            event.type = SDL_KEYUP;
            event.key.state = SDL_RELEASED;
            SDL_PushEvent(&event);
            pushed = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(game.wait(), 0);
    ASSERT_TRUE(pushed) << "the script never reached the screen";
    const char* trap = SDL_GetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON);
    EXPECT_TRUE(!trap || std::string(trap) == "0") << "the back button is trapped";

    const DumpedScene was = DumpedScene::load(before);
    const DumpedScene is = DumpedScene::load(after);
    ASSERT_EQ(was.screen(), row.screen);
    EXPECT_EQ(is.screen(), row.screen);
    EXPECT_EQ(shownButtons(is), shownButtons(was)) << "a menu opened or closed";
    if (row.fightGoesOn) {
        EXPECT_FALSE(is.layer().at("paused").get<bool>());
        EXPECT_NE(is.only("MainBar").at("props").at("pickerX"),
                  was.only("MainBar").at("props").at("pickerX"))
            << "the fight stood still";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, PhoneBackKeyTest,
    ::testing::Values(BackKeyCase{"settings", "settle\ntapnode \"setting button.png\"\nsettle\n",
                                  "SettingScene", false},
                      BackKeyCase{"tutorial", "settle\ntapnode \"play button.png\"\nsettle\n",
                                  "TutorialScene", false},
                      BackKeyCase{"fight", kToFight, "PlayScene", true},
                      BackKeyCase{"pauseMenu", kToFight + "tapnode \"pause button.png\"\nwait 5\n",
                                  "PlayScene", false},
                      BackKeyCase{
                          "result",
                          kToReviveBoard + "tapnode \"game over button.png\"\nwait 30\nsettle\n",
                          "ResultScene", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The script's host answer does what the native callback does, on the phone's entry too.
TEST(PhoneEntryTest, AScriptsHostAnswerRevivesTheHero) {
    ScratchDir scratch("phone-host-answer");
    write(scratch / "revive.script",
          kToReviveBoard +
              "tapnode \"revive button.png\"\nwait 5\nhost videoComplete\n"
              "wait 2\ndump " +
              (scratch / "revived.json").string() + "\nquit\n");
    ASSERT_EQ(runSdlMain(sessionArgs(scratch, scratch / "revive.script")), 0);
    const DumpedScene revived = DumpedScene::load(scratch / "revived.json");
    EXPECT_FALSE(revived.shownWithFrame("resume button.png").empty())
        << "a revived run waits in the pause menu";
}

// What the native callbacks write to stderr while `call` runs (no engine: no engine log).
std::string stderrOf(const std::function<void()>& call) {
    std::fflush(stderr);
    char pattern[] = "/tmp/varnok-stderr-XXXXXX";
    const int file = mkstemp(pattern);
    const int saved = dup(STDERR_FILENO);
    dup2(file, STDERR_FILENO);
    call();
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    close(file);
    std::ifstream in(pattern);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    fs::remove(pattern);
    return text;
}

// A video SDK answers on its own threads whenever it likes: before the game starts, while it
// runs, between two activities and after the last. Run under ThreadSanitizer by scripts/test.
TEST(PhoneEntryTest, HostAnswersFromManyThreadsAcrossRunsAreSafe) {
    const std::string dropped = stderrOf([] {
        std::thread([] {
            Java_com_app_manager_AndroidManager_videoComplete(nullptr, nullptr);
        }).join();
        Java_com_app_manager_AndroidManager_gameOver(nullptr, nullptr);
    });
    EXPECT_NE(dropped.find("dropped"), std::string::npos)
        << "an answer with no game is not logged:\n"
        << dropped;

    std::atomic<bool> done{false};
    std::vector<std::thread> sdks;
    for (int t = 0; t < 4; ++t) {
        sdks.emplace_back([&done, t] {
            while (!done) {
                if (t % 2 == 0)
                    Java_com_app_manager_AndroidManager_videoComplete(nullptr, nullptr);
                else
                    Java_com_app_manager_AndroidManager_gameOver(nullptr, nullptr);
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        });
    }
    for (int run = 0; run < 4; ++run) {
        // Each run a first start on a data folder of its own, as four fresh installs.
        app::GameBoot::resetGameState(std::nullopt);
        ScratchDir scratch("phone-answers");
        write(scratch / "short.script", kToFight + "quit\n");
        EXPECT_EQ(
            runSdlMain({"--assets", VARNOK_RESOURCES_DIR, "--data-dir", (scratch / "data").string(),
                        "--seed", std::to_string(run), "--headless", "--mute", "--script",
                        (scratch / "short.script").string()}),
            0);
    }
    done = true;
    for (std::thread& sdk : sdks) sdk.join();
}

void pushAppEvents(std::initializer_list<Uint32> types) {
    for (const Uint32 type : types) {
        SDL_Event event{};
        event.type = type;
        SDL_PushEvent(&event);
    }
}

// SDKs that answer "video watched" from threads of their own, as fast as they can. Returns
// how far the resident peak rose while they answered: the threads are up and have answered
// once before it is taken, so that what their own start costs (their stacks, a sanitizer's
// per-thread memory) is left out.
size_t floodWithAnswers(int threads, long answersEach) {
    std::atomic<int> ready{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> sdks;
    for (int t = 0; t < threads; ++t)
        sdks.emplace_back([&ready, &go, answersEach] {
            Java_com_app_manager_AndroidManager_videoComplete(nullptr, nullptr);
            ++ready;
            while (!go) std::this_thread::yield();
            for (long i = 1; i < answersEach; ++i)
                Java_com_app_manager_AndroidManager_videoComplete(nullptr, nullptr);
        });
    while (ready < threads) std::this_thread::yield();
    const varnok_test::ResidentPeak peak;
    go = true;
    for (std::thread& sdk : sdks) sdk.join();
    return peak.grownBytes();
}

struct AnswerFlood {
    const char* name;
    bool gameWaits;  // a run waits for the video in the background; otherwise no game runs at all
    int threads;
    long answersEach;
};

void PrintTo(const AnswerFlood& row, std::ostream* out) { *out << row.name; }

class HostAnswerFloodTest : public ::testing::TestWithParam<AnswerFlood> {};

// A host may answer far too often: while the game stands in the background (no frame takes
// the answers) or while no game runs. The answers cost neither memory nor log lines by the
// million, and the one the game waits for still counts when it comes back.
TEST_P(HostAnswerFloodTest, CostsLittleAndTheAnswerStillCountsOnResume) {
    const AnswerFlood& row = GetParam();
    constexpr size_t kMostGrowth = 10u << 20;
    ScratchDir scratch(std::string("phone-flood-") + row.name);
    size_t grown = 0;
    int status = 0;
    const std::string log = stderrOf([&] {
        if (!row.gameWaits) {
            grown = floodWithAnswers(row.threads, row.answersEach);
            return;
        }
        const fs::path asked = scratch / "asked.json";
        write(scratch / "revive.script", kToReviveBoard +
                                             "tapnode \"revive button.png\"\nwait 5\ndump " +
                                             asked.string() + "\nwait 1000000\n");
        struct Run {
            std::vector<std::string> args;
            std::atomic<int> status{-1};
        } run{sessionArgs(scratch, scratch / "revive.script")};
        run.args.insert(run.args.end(), {"--dump", (scratch / "end.json").string()});
        // The events are pushed from this thread, as the activity's: SDL's queue is made here
        // first, so that it is this thread's before the game's thread starts.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        SDL_Thread* game = SDL_CreateThread(
            [](void* data) {
                auto* run = static_cast<Run*>(data);
                run->status = runSdlMain(run->args);
                return 0;
            },
            "SDLMain", &run);
        ASSERT_NE(game, nullptr) << SDL_GetError();
        while (!fs::exists(asked) && run.status == -1)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        pushAppEvents({SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERBACKGROUND});
        std::this_thread::sleep_for(std::chrono::milliseconds(300));  // a few frames' time to stop
        grown = floodWithAnswers(row.threads, row.answersEach);
        pushAppEvents({SDL_APP_WILLENTERFOREGROUND, SDL_APP_DIDENTERFOREGROUND});
        std::this_thread::sleep_for(std::chrono::seconds(1));
        pushAppEvents({SDL_QUIT});
        SDL_WaitThread(game, nullptr);
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
        status = run.status;
    });
    EXPECT_EQ(status, 0) << log;
    std::printf("[ figure   ] %d threads x %ld answers: resident peak +%zu KiB\n", row.threads,
                row.answersEach, grown / 1024);
    EXPECT_LT(grown, kMostGrowth) << "resident memory grew by " << grown / 1024 << " KiB";
    EXPECT_LE(varnok_test::linesContaining(log, row.gameWaits ? "host answer" : "dropped"), 8u)
        << log.substr(0, 2000);
    if (row.gameWaits) {
        EXPECT_FALSE(
            DumpedScene::load(scratch / "end.json").shownWithFrame("resume button.png").empty())
            << "the answer was lost: a revived run waits in the pause menu";
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, HostAnswerFloodTest,
                         ::testing::Values(AnswerFlood{"whilePaused", true, 4, 1000000},
                                           AnswerFlood{"withNoGame", false, 4, 100000}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- recordings --------------------------------------------------------------------------------

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        const size_t next = end == std::string::npos ? text.size() : end + 1;
        lines.push_back(text.substr(start, next - start));
        start = next;
    }
    return lines;
}

// A host may set the process's locale from the phone's (a decimal comma under de_DE) for the
// duration of one case.
class ProcessLocale {
public:
    explicit ProcessLocale(const char* name) {
        if (!name) return;
        ::setenv("LC_ALL", name, 1);
        set_ = std::setlocale(LC_ALL, "") != nullptr;
    }
    ~ProcessLocale() {
        ::unsetenv("LC_ALL");
        std::setlocale(LC_ALL, "C");
    }
    ProcessLocale(const ProcessLocale&) = delete;
    ProcessLocale& operator=(const ProcessLocale&) = delete;
    bool set() const { return set_; }

private:
    bool set_ = false;
};

enum class Change { None, EndLineDropped, CutAtEveryLineEnd, CutInEveryLine, HugeWait, HugeAt };

struct RecordingCase {
    const char* name;
    const char* locale;  // the process's while it records and replays; null: as it is
    Change change;       // what befalls the recording before it is replayed
};

void PrintTo(const RecordingCase& row, std::ostream* out) { *out << row.name; }

// A warning in either log the entry may write to: the terminal's "warning:" lines, or
// liblog's lines at priority W ("TAG W MM-DD ...").
bool saysAWarning(const std::string& log) {
    static const std::regex liblogWarning(R"((^|\n)\S+ W \d\d-\d\d )");
    return log.find("warning") != std::string::npos || std::regex_search(log, liblogWarning);
}

class PhoneRecordingTest : public ::testing::TestWithParam<RecordingCase> {
protected:
    struct Run {
        int status = -1;
        std::string log;
    };
    Run replay(const fs::path& script, const std::string& data, std::vector<std::string> more) {
        std::vector<std::string> args = {"--assets", VARNOK_RESOURCES_DIR, "--headless",
                                         "--mute",   "--data-dir",         data,
                                         "--script", script.string()};
        args.insert(args.end(), more.begin(), more.end());
        // Each run stands for a process of its own, as a recording's replay on a phone would
        // be: the entry keeps the game's process-wide state from one run to the next.
        app::GameBoot::resetGameState(std::nullopt);
        Run run;
        run.log = stderrOf([&] { run.status = runSdlMain(args); });
        return run;
    }
};

// A recording replays to the same game under any locale; one that was cut, or is older than
// the end line, still replays but says so; a frame count no run could reach is refused.
TEST_P(PhoneRecordingTest, ReplaysAsRecordedOrSaysWhyNot) {
    const RecordingCase& row = GetParam();
    ScratchDir scratch(std::string("phone-recording-") + row.name);
    const ProcessLocale locale(row.locale);
    if (row.locale && !locale.set())
        GTEST_SKIP() << "the " << row.locale
                     << " locale is not installed (scripts/setup tests generates it)";
    // Touches between pixels, as a window's scaled clicks land.
    write(scratch / "taps.script",
          kToFight + "tap 300.5 450.25\nwait 3\ntap 301.75 449.5\nwait 30\nquit\n");
    const fs::path recording = scratch / "run.script";
    const Run recorded = replay(scratch / "taps.script", (scratch / "data").string(),
                                {"--seed", "5", "--record", recording.string(), "--dump",
                                 (scratch / "recorded.json").string()});
    ASSERT_EQ(recorded.status, 0) << recorded.log;
    const std::string text = readText(recording);
    ASSERT_NE(text.find("300.5 450.25"), std::string::npos)
        << "the numbers are not written as a script reads them:\n"
        << text;
    const std::vector<std::string> lines = linesOf(text);
    ASSERT_EQ(lines.back(), "end\n");
    const fs::path changed = scratch / "changed.script";

    switch (row.change) {
    case Change::None:
    case Change::EndLineDropped: {
        write(changed, row.change == Change::None
                           ? text
                           : text.substr(0, text.size() - lines.back().size()));
        const Run replayed = replay(changed, (scratch / "replay-data").string(),
                                    {"--dump", (scratch / "replayed.json").string()});
        ASSERT_EQ(replayed.status, 0) << replayed.log;
        EXPECT_EQ(readText(scratch / "replayed.json"), readText(scratch / "recorded.json"))
            << "a different game";
        EXPECT_EQ(varnok_test::linesContaining(replayed.log, "no end line"),
                  row.change == Change::None ? 0u : 1u)
            << replayed.log;
        break;
    }
    case Change::CutAtEveryLineEnd:
    case Change::CutInEveryLine: {
        std::string kept;
        int cuts = 0;
        for (size_t line = 0; line < lines.size(); ++line) {
            const std::string cut = row.change == Change::CutAtEveryLineEnd
                                        ? kept
                                        : kept + lines[line].substr(0, lines[line].size() / 2 + 1);
            kept += lines[line];
            if (row.change == Change::CutInEveryLine && lines[line].size() < 2)
                continue;  // a blank line has no middle
            write(changed, cut);
            ++cuts;
            const Run replayed =
                replay(changed, (scratch / ("cut-data-" + std::to_string(line))).string(),
                       {"--frames", "1"});
            const bool named = replayed.log.find(changed.string()) != std::string::npos &&
                               (saysAWarning(replayed.log) || replayed.status != 0);
            EXPECT_TRUE(named) << "cut before line " << line + 1 << " replays silently:\n" << cut;
        }
        std::printf("[ figure   ] %d cuts of a %zu-line recording, each named\n", cuts,
                    lines.size());
        break;
    }
    case Change::HugeWait:
    case Change::HugeAt: {
        const std::string huge =
            std::string(row.change == Change::HugeWait ? "wait" : "at") + " 9223372036854775807\n";
        write(changed, text.substr(0, text.size() - lines.back().size()) + huge + lines.back());
        const Run replayed = replay(changed, (scratch / "replay-data").string(), {});
        EXPECT_EQ(replayed.status, 2) << replayed.log;
        EXPECT_EQ(varnok_test::linesContaining(replayed.log, changed.string() + ":" +
                                                                 std::to_string(lines.size()) +
                                                                 ": 9223372036854775807"),
                  1u)
            << replayed.log;
        break;
    }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Recordings, PhoneRecordingTest,
    ::testing::Values(RecordingCase{"underAGermanLocale", "de_DE.UTF-8", Change::None},
                      RecordingCase{"olderWithoutTheEndLine", nullptr, Change::EndLineDropped},
                      RecordingCase{"cutAtEveryLineEnd", nullptr, Change::CutAtEveryLineEnd},
                      RecordingCase{"cutInEveryLine", nullptr, Change::CutInEveryLine},
                      RecordingCase{"waitOfTwoToTheSixtyThree", nullptr, Change::HugeWait},
                      RecordingCase{"atOfTwoToTheSixtyThree", nullptr, Change::HugeAt}),
    [](const auto& info) { return std::string(info.param.name); });

struct DamagedSound {
    const char* name;
    const char* file;
    bool garbage;  // replaced by bytes that are no sound; otherwise missing
};
// The case's name, not its bytes, in the test's name and its messages.
void PrintTo(const DamagedSound& c, std::ostream* out) { *out << c.name; }

class PhoneDamagedSoundTest : public ::testing::TestWithParam<DamagedSound> {};

// A damaged sound only silences that sound: the launch and the game go on, the log names
// the file once.
TEST_P(PhoneDamagedSoundTest, ReachesAFightAndEndsWell) {
    const DamagedSound& row = GetParam();
    ScratchDir scratch(std::string("phone-sound-") + row.name);
    const fs::path assets = scratch / "assets";
    fs::copy(VARNOK_RESOURCES_DIR, assets, fs::copy_options::recursive);
    if (row.garbage)
        write(assets / row.file, std::string(4096, '\x5a'));
    else
        fs::remove(assets / row.file);
    write(scratch / "fight.script",
          kToFight + "dump " + (scratch / "fight.json").string() + "\nquit\n");
    int status = -1;
    const std::string log = stderrOf([&] {
        status = runSdlMain({"--assets", assets.string(), "--data-dir", (scratch / "data").string(),
                             "--seed", "5", "--script", (scratch / "fight.script").string()});
    });
    ASSERT_EQ(status, 0) << log;
    EXPECT_EQ(DumpedScene::load(scratch / "fight.json").screen(), "PlayScene");
    size_t lines = 0;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
        lines += line.find(row.file) != std::string::npos;
    EXPECT_EQ(lines, 1u) << "the log names the file once:\n" << log;
}

// A folder with no sounds/ is every sound missing, on the phone's entry too.
TEST(PhoneEntryTest, AssetsWithoutSoundsPlayToAFight) {
    ScratchDir scratch("phone-no-sounds");
    const fs::path assets = scratch / "assets";
    fs::copy(VARNOK_RESOURCES_DIR, assets, fs::copy_options::recursive);
    fs::remove_all(assets / "sounds");
    write(scratch / "fight.script",
          kToFight + "dump " + (scratch / "fight.json").string() + "\nquit\n");
    int status = -1;
    const std::string log = stderrOf([&] {
        status = runSdlMain({"--assets", assets.string(), "--data-dir", (scratch / "data").string(),
                             "--seed", "5", "--headless", "--script",
                             (scratch / "fight.script").string()});
    });
    ASSERT_EQ(status, 0) << log;
    EXPECT_EQ(DumpedScene::load(scratch / "fight.json").screen(), "PlayScene");
    EXPECT_NE(log.find("sounds/attack1.mp3"), std::string::npos)
        << "the missing sounds are not named:\n"
        << log;
}

INSTANTIATE_TEST_SUITE_P(Sounds, PhoneDamagedSoundTest,
                         ::testing::Values(DamagedSound{"missing", "sounds/loose.mp3", false},
                                           DamagedSound{"garbage", "sounds/attack1.mp3", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The lines of `log` that end with `text`.
size_t linesEndingWith(const std::string& log, const std::string& text) {
    size_t count = 0;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
        count += line.size() >= text.size() &&
                 line.compare(line.size() - text.size(), text.size(), text) == 0;
    return count;
}

// An activity that ends and starts again in one process calls SDL_main again: the advert
// count goes on, the settings of the first run are the second's, and a video answer that
// comes between the two reaches no screen.
TEST(PhoneProcessTest, ASecondRunGoesOnFromTheFirst) {
    ScratchDir scratch("phone-two-runs");
    const fs::path data = scratch / "data";
    auto args = [&](const fs::path& script) {
        return std::vector<std::string>{
            "--assets", VARNOK_RESOURCES_DIR, "--data-dir", data.string(), "--seed",
            "5",        "--headless",         "--mute",     "--script",    script.string()};
    };
    // First start: tutorial, a fight (the first opening), death, and the revive board asks
    // for a video; the activity ends before the answer.
    write(scratch / "first.script",
          kToReviveBoard + "tapnode \"revive button.png\"\nwait 5\nquit\n");
    int status = -1;
    const std::string first =
        stderrOf([&] { status = runSdlMain(args(scratch / "first.script")); });
    ASSERT_EQ(status, 0) << first;
    EXPECT_EQ(linesEndingWith(first, "Number of killing enemy: 1"), 1u) << first;

    const std::string between = stderrOf([] {
        std::thread([] {
            Java_com_app_manager_AndroidManager_videoComplete(nullptr, nullptr);
        }).join();
    });
    EXPECT_NE(between.find("dropped"), std::string::npos) << between;

    // Second start: play goes straight to a fight (the tutorial was seen), the second
    // opening; death, give up, retry: the third opening since the process started.
    const fs::path revive = scratch / "revive.json";
    write(scratch / "second.script",
          "settle\ntapnode \"play button.png\"\nsettle\nwait 300\ntap 568 400\nwait 30\n" +
              misses(90) + "wait 90\ndump " + revive.string() +
              "\ntapnode \"game over button.png\"\nwait 30\nsettle\ntapnode "
              "\"retry.png\"\nsettle\nwait 300\n"
              "tap 568 400\nwait 30\nquit\n");
    const std::string second =
        stderrOf([&] { status = runSdlMain(args(scratch / "second.script")); });
    ASSERT_EQ(status, 0) << second;
    EXPECT_EQ(linesEndingWith(second, "Number of killing enemy: 1"), 0u)
        << "the count started again:\n"
        << second;
    EXPECT_EQ(linesEndingWith(second, "Number of killing enemy: 2"), 1u) << second;
    EXPECT_EQ(linesEndingWith(second, "Number of killing enemy: 3"), 1u) << "no third opening:\n"
                                                                         << second;

    // The answer of the first run's video did not revive the second run's hero.
    const DumpedScene board = DumpedScene::load(revive);
    EXPECT_EQ(board.screen(), "PlayScene");
    EXPECT_FALSE(board.shownWithFrame("revive button.png").empty())
        << "the revive board is not waiting";

    // Both runs wrote the one settings file.
    std::ifstream in(data / "settings.json");
    const nlohmann::json settings = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(settings.is_object()) << "settings.json is not JSON";
    EXPECT_EQ(settings.value("firstTimePlayGame", true), false);
    EXPECT_EQ(settings.value("timePlayGame", 0), 3) << "three play screens over the two runs";
}

struct ConcurrentCall {
    const char* name;
    bool ownDataFolder;  // otherwise the running game's
};

class PhoneConcurrentCallTest : public ::testing::TestWithParam<ConcurrentCall> {};

// One game per process: SDL_main called while another runs is refused with an error line and
// a non-zero status, and the game that runs plays on to its end.
TEST_P(PhoneConcurrentCallTest, IsRefusedWhileTheFirstPlaysOn) {
    const ConcurrentCall& row = GetParam();
    ScratchDir scratch(std::string("phone-concurrent-") + row.name);
    const fs::path started = scratch / "started.json";
    const fs::path ended = scratch / "ended.json";
    write(scratch / "first.script", kToFight + "dump " + started.string() + "\nwait 120\ndump " +
                                        ended.string() + "\nquit\n");
    SdlMainThread game(sessionArgs(scratch, scratch / "first.script"));
    ASSERT_TRUE(game.started()) << SDL_GetError();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!fs::exists(started) && game.running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(fs::exists(started)) << "the first game never reached its fight";

    std::vector<std::string> second = {
        "--assets",   VARNOK_RESOURCES_DIR,
        "--headless", "--mute",
        "--data-dir", (row.ownDataFolder ? scratch / "other" : scratch / "data").string()};
    int refused = 0;
    const std::string log = stderrOf([&] { refused = runSdlMain(second); });
    const bool firstStillRunning = game.running();
    const int first = game.wait();
    ASSERT_TRUE(firstStillRunning) << "the first game ended before the second call";
    EXPECT_NE(refused, 0);
    EXPECT_NE(log.find("SDL_main: an engine is already running in this process"), std::string::npos)
        << log;
    EXPECT_EQ(first, 0);
    const DumpedScene was = DumpedScene::load(started);
    const DumpedScene is = DumpedScene::load(ended);
    ASSERT_EQ(is.screen(), "PlayScene");
    EXPECT_NE(is.only("MainBar").at("props").at("pickerX"),
              was.only("MainBar").at("props").at("pickerX"))
        << "the first game stood still";
}

INSTANTIATE_TEST_SUITE_P(Calls, PhoneConcurrentCallTest,
                         ::testing::Values(ConcurrentCall{"sameDataFolder", false},
                                           ConcurrentCall{"ownDataFolder", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A refused call writes nothing of its own: not the recording it was asked for (least of all
// over the running game's own), not its picture folder.
struct RefusedCallCase {
    const char* name;
    std::vector<std::string> options;  // the second call's; "@name" is a file of the scratch folder
    const char* untouched;             // a file or folder there: as it was before the call
};

void PrintTo(const RefusedCallCase& c, std::ostream* out) { *out << c.name; }

class PhoneRefusedCallTest : public ::testing::TestWithParam<RefusedCallCase> {};

TEST_P(PhoneRefusedCallTest, WritesNothingOfItsOwn) {
    const RefusedCallCase& row = GetParam();
    ScratchDir scratch(std::string("phone-refused-") + row.name);
    const fs::path started = scratch / "started.json";
    write(scratch / "first.script", kToFight + "dump " + started.string() + "\nwait 120\nquit\n");
    std::vector<std::string> first = sessionArgs(scratch, scratch / "first.script");
    first.insert(first.end(), {"--record", (scratch / "running.script").string()});
    SdlMainThread game(first);
    ASSERT_TRUE(game.started()) << SDL_GetError();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!fs::exists(started) && game.running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(fs::exists(started)) << "the first game never reached its fight";

    const fs::path untouched = scratch / row.untouched;
    const bool existed = fs::exists(untouched);
    std::ifstream before(untouched, std::ios::binary);
    const std::string was{std::istreambuf_iterator<char>(before), std::istreambuf_iterator<char>()};
    std::vector<std::string> second = {
        "--assets",   VARNOK_RESOURCES_DIR,        "--headless", "--mute",
        "--data-dir", (scratch / "data").string(), "--seed",     "9"};
    for (const std::string& option : row.options)
        second.push_back(option[0] == '@' ? (scratch / option.substr(1)).string() : option);
    int refused = 0;
    const std::string log = stderrOf([&] { refused = runSdlMain(second); });
    const bool firstStillRunning = game.running();
    std::ifstream after(untouched, std::ios::binary);
    const std::string is{std::istreambuf_iterator<char>(after), std::istreambuf_iterator<char>()};
    const bool exists = fs::exists(untouched);
    EXPECT_EQ(game.wait(), 0);
    ASSERT_TRUE(firstStillRunning) << "the first game ended before the second call";
    EXPECT_NE(refused, 0);
    EXPECT_NE(log.find("SDL_main: an engine is already running in this process"), std::string::npos)
        << log;
    EXPECT_EQ(exists, existed) << untouched;
    EXPECT_EQ(is, was) << "the refused call wrote " << untouched;
}

INSTANTIATE_TEST_SUITE_P(
    Calls, PhoneRefusedCallTest,
    ::testing::Values(
        RefusedCallCase{
            "theRunningGamesRecording", {"--record", "@running.script"}, "running.script"},
        RefusedCallCase{"aRecordingOfItsOwn", {"--record", "@own.script"}, "own.script"},
        RefusedCallCase{
            "aPictureFolderOfItsOwn", {"--frames", "30", "--screenshot-dir", "@series"}, "series"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each window SDL opens on X loads Mesa's software driver (its OpenGL probe) and unloads it
// when the window goes: what the driver keeps for the process would become unreachable at
// every end, and the leak checker would count it against the game, twenty times over. Held
// loaded here, as a phone's process holds its libraries.
void keepXLibrariesLoaded() {
    for (const char* library :
         {"libX11.so.6", "libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
        dlopen(library, RTLD_NOW | RTLD_NODELETE);
}

// An activity started again as the last one ends: SDL_main on a new thread the moment the last
// game has let go of the engine and is closing its window, SDL and its libraries. The new
// game waits for that end, then opens its own window and plays; both return 0. Windowed,
// under an X server of the test's own, twenty times.
TEST(PhoneProcessTest, AGameStartedWhileTheLastEndsWaitsForItsEnd) {
    if (!PrivateXServer::available()) GTEST_SKIP() << "no Xvfb: scripts/setup tests installs xvfb";
    keepXLibrariesLoaded();
    PrivateXServer server(1280, 720);
    ASSERT_FALSE(server.display().empty()) << server.error();
    const ScopedVideo video(server.display());
    ScratchDir scratch("phone-start-while-ending");
    const std::vector<std::string> args = {
        "--assets", VARNOK_RESOURCES_DIR, "--data-dir", (scratch / "data").string(),
        "--mute",   "--frames",           "20"};
    constexpr int kRuns = 20;
    int waited = 0;
    for (int run = 0; run < kRuns; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        auto last = std::make_unique<SdlMainThread>(args);
        ASSERT_TRUE(last->started()) << SDL_GetError();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!engine::Engine::currentOrNull() && last->running() &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        ASSERT_NE(engine::Engine::currentOrNull(), nullptr) << "the last game never started";
        // The engine lets go of being current at the start of its end, before its backend.
        while (engine::Engine::currentOrNull() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        SdlMainThread next(args);
        ASSERT_TRUE(next.started()) << SDL_GetError();
        const bool lastWasEnding = last->running();
        EXPECT_EQ(last->wait(), 0);
        EXPECT_EQ(next.wait(), 0) << "the next game did not play";
        waited += lastWasEnding;
    }
    std::printf("[ figure   ] %d of %d next games were started while the last was still ending\n",
                waited, kRuns);
}

// liblog's lines on Linux: "TAG P MM-DD hh:mm:ss PID TID message".
struct AndroidLogLine {
    std::string tag;
    char priority;
    std::string message;
};

std::vector<AndroidLogLine> androidLogLines(const std::string& log) {
    static const std::regex line(
        R"(^(\S+) ([VDIWEF]) \d\d-\d\d \d\d:\d\d:\d\d\.?\d*\s+\d+\s+\d+ (.*)$)");
    std::vector<AndroidLogLine> lines;
    std::istringstream in(log);
    for (std::string text; std::getline(in, text);) {
        std::smatch m;
        if (std::regex_match(text, m, line)) lines.push_back({m[1], m[2].str()[0], m[3]});
    }
    return lines;
}

// The phone library speaks to the Android log (here liblog built for Linux, which writes to
// stderr in its own format): the native start under "main" at debug level, the game's debug
// lines and errors under the game's tag at their levels.
TEST(PhoneLogTest, OneRunWritesToTheAndroidLogAtEachLevel) {
#ifndef VARNOK_ANDROID_LOG
    GTEST_SKIP() << "libvarnok.so was built without liblog (android-liblog-dev)";
#else
    ScratchDir scratch("phone-log");
    const fs::path assets = scratch / "assets";
    fs::copy(VARNOK_RESOURCES_DIR, assets, fs::copy_options::recursive);
    write(assets / "sounds/attack1.mp3", std::string(4096, '\x5a'));
    write(scratch / "fight.script", kToFight + "quit\n");
    int status = -1;
    const std::string log = stderrOf([&] {
        status = runSdlMain({"--assets", assets.string(), "--data-dir", (scratch / "data").string(),
                             "--seed", "5", "--headless", "--mute", "--script",
                             (scratch / "fight.script").string()});
    });
    ASSERT_EQ(status, 0) << log;
    const std::vector<AndroidLogLine> lines = androidLogLines(log);
    struct Expected {
        const char* tag;
        char priority;
        std::string message;
        bool whole;  // the whole message, or its start
    };
    const Expected expected[] = {{"main", 'D', "native start, creating the game application", true},
                                 {"varnok", 'D', "Load res/player", true},
                                 {"varnok", 'E', "sound effect sounds/attack1.mp3", false}};
    for (const Expected& e : expected) {
        size_t found = 0;
        for (const AndroidLogLine& l : lines)
            found += l.tag == e.tag && l.priority == e.priority &&
                     (e.whole ? l.message == e.message : l.message.rfind(e.message, 0) == 0);
        EXPECT_EQ(found, 1u) << e.tag << " " << e.priority << " " << e.message << "\n" << log;
    }
    for (const AndroidLogLine& l : lines) EXPECT_NE(l.tag, "") << "a line without a tag";
#endif
}

}  // namespace

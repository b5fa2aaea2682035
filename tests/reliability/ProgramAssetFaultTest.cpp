// The desktop program on a resource folder with one missing or damaged file: a picture, font
// or sheet list stops it with a non-zero exit status and a message naming the file; a sound
// is named and left silent while the game plays on. Never a crash.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "DamagedResources.h"
#include "ScratchDir.h"

using varnok_test::Damage;
using varnok_test::DamagedResources;

namespace fs = std::filesystem;

namespace {

// Starts the built game as a child process on a prepared resource folder and judges it from
// outside, by its exit status and what it printed. The fixture gives each test a temporary folder;
// run() forks, the child sends its output to files there and becomes the game, and the parent
// polls until it ends or the limit passes, then reads the files into a ProgramRun. The
// damaged-asset suite expects a refusal, the damaged-sound suite a normal end.
constexpr auto kRunLimit = std::chrono::seconds(120);

struct ProgramRun {
    bool exited = false;  // false: killed by a signal, or hung and killed by the test
    int status = -1;
    std::string errors;  // everything it wrote to stderr
    std::string output;  // everything it wrote to stdout
};

std::string resourcesDir() {
    if (const char* dir = std::getenv("VARNOK_RESOURCES_DIR")) return dir;
    return VARNOK_RESOURCES_DIR;
}

// A file that cannot be opened reads as an empty string, not as an error.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ProgramAssetFaultTest : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef VARNOK_PROGRAM
        GTEST_SKIP() << "the desktop program is not built in this tree yet";
#endif
        scratch_ = std::make_unique<ScratchDir>("program");
        dir_ = scratch_->path().string();
    }

    // Two seconds of the game, headless, with sound decoding on so a broken sound counts.
    ProgramRun run(const std::string& assets, std::vector<std::string> more = {}) const {
#ifdef VARNOK_PROGRAM
        const std::string errorsFile = dir_ + "/stderr.txt";
        const std::string outputFile = dir_ + "/stdout.txt";
        // The placeholders' banner draws its title in the fight's font, so a damaged one is
        // met on the home screen, within the run's two seconds.
        std::vector<std::string> args = {VARNOK_PROGRAM, "--headless", "--frames",       "120",
                                         "--seed",       "7",          "--placeholders", "--assets",
                                         assets,         "--data-dir", dir_ + "/data"};
        args.insert(args.end(), more.begin(), more.end());
        const pid_t child = fork();
        if (child == 0) execProgram(args, errorsFile, outputFile);
        ProgramRun result;
        result.status = waitWithLimit(child, result.exited);
        result.errors = readFile(errorsFile);
        result.output = readFile(outputFile);
        return result;
#else
        (void)assets;
        (void)more;
        return {};
#endif
    }

private:
    [[noreturn]] static void execProgram(const std::vector<std::string>& args,
                                         const std::string& errorsFile,
                                         const std::string& outputFile) {
        const int errors = ::open(errorsFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int output = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (errors < 0 || output < 0) _exit(126);
        dup2(errors, STDERR_FILENO);
        dup2(output, STDOUT_FILENO);
        std::vector<char*> argv;
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }

    // Polls because waitpid has no time limit of its own; WNOHANG makes it return 0 while the
    // child still runs. An exit(3) gives exited true and 3, a crash on signal 11 gives false and
    // 11, a hang gives false and -1.
    static int waitWithLimit(pid_t child, bool& exited) {
        const auto deadline = std::chrono::steady_clock::now() + kRunLimit;
        int status = 0;
        while (waitpid(child, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(child, SIGKILL);
                // This blocking wait collects the killed child, so no zombie stays and it can no
                // longer write to the output files.
                waitpid(child, &status, 0);
                exited = false;
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        exited = WIFEXITED(status);
        return exited ? WEXITSTATUS(status) : WTERMSIG(status);
    }

protected:
    std::unique_ptr<ScratchDir> scratch_;
    std::string dir_;
};

bool mentionsSanitizer(const std::string& errors) {
    return errors.find("Sanitizer") != std::string::npos ||
           errors.find("runtime error:") != std::string::npos;
}

// Without it a failure of the cases below could be the test's own set-up.
TEST_F(ProgramAssetFaultTest, TheWholePackRunsAndEndsWell) {
    const ProgramRun result = run(resourcesDir());
    ASSERT_TRUE(result.exited) << "the program crashed or hung:\n" << result.errors;
    EXPECT_EQ(result.status, 0) << result.errors;
}

class ProgramDamagedAssetTest
    : public ProgramAssetFaultTest,
      public ::testing::WithParamInterface<std::tuple<std::string, Damage>> {};

TEST_P(ProgramDamagedAssetTest, StopsWithAnErrorNamingTheFile) {
    const std::string resource = std::get<0>(GetParam());
    const DamagedResources assets(resourcesDir(), resource, std::get<1>(GetParam()));
    const ProgramRun result = run(assets.path());
    ASSERT_TRUE(result.exited) << "the program crashed or hung (signal " << result.status << "):\n"
                               << result.errors;
    EXPECT_NE(result.status, 0) << "the program went on as if nothing were wrong:\n"
                                << result.errors;
    EXPECT_NE(result.errors.find(resource), std::string::npos) << "no message names the file:\n"
                                                               << result.errors;
    const std::string prefix = "resource error: " + resource + " (asked by";
    const size_t first = result.errors.find(prefix);
    EXPECT_EQ(result.errors.find(prefix, first + 1), std::string::npos)
        << "the prefix is repeated:\n"
        << result.errors;
    EXPECT_FALSE(mentionsSanitizer(result.errors)) << result.errors;
}

// Sounds are left out since a damaged one must not stop the program; three of the four assets
// remain, times four kinds of damage: 12 cases.
std::vector<std::string> assetsButSounds() {
    std::vector<std::string> kept;
    for (const std::string& asset : varnok_test::kOneAssetOfEachKind)
        if (!asset.starts_with("sounds/")) kept.push_back(asset);
    return kept;
}

INSTANTIATE_TEST_SUITE_P(Assets, ProgramDamagedAssetTest,
                         ::testing::Combine(::testing::ValuesIn(assetsButSounds()),
                                            ::testing::Values(Damage::Missing, Damage::Truncated,
                                                              Damage::Folder, Damage::Fifo)),
                         [](const auto& info) {
                             return varnok_test::caseName(std::get<0>(info.param),
                                                          std::get<1>(info.param));
                         });

// Counts the lines holding part that are warnings or, with warnings false, are not. Calls with
// false and true thus split the lines naming a file into two groups. A line counts once however
// often part occurs in it, and a last line without a newline counts too.
size_t countLines(const std::string& text, const std::string& part, bool warnings) {
    size_t count = 0;
    size_t from = 0;
    while (from < text.size()) {
        size_t end = text.find('\n', from);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(from, end - from);
        const bool warning = line.find("varnok: warning:") != std::string::npos;
        if (line.find(part) != std::string::npos && warning == warnings) ++count;
        from = end + 1;
    }
    return count;
}

// A damaged sound, even the music with the music switched off (only the launch's check sees
// it then): the bot still reaches a fight, the program ends well, the log names the file
// once and the terminal gets one warning line for it.
class ProgramDamagedSoundTest
    : public ProgramAssetFaultTest,
      public ::testing::WithParamInterface<std::tuple<std::string, Damage>> {};

TEST_P(ProgramDamagedSoundTest, PlaysOnWithTheSoundSilentAndNamedOnce) {
    const std::string sound = std::get<0>(GetParam());
    const DamagedResources assets(resourcesDir(), sound, std::get<1>(GetParam()));
    fs::create_directories(dir_ + "/data");
    std::ofstream(dir_ + "/data/settings.json") << "{\"isMusicOn\": false}\n";
    const ProgramRun result = run(assets.path(), {"--autoplay", "--frames", "1500"});
    ASSERT_TRUE(result.exited) << "the program crashed or hung (signal " << result.status << "):\n"
                               << result.errors;
    EXPECT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(result.output.find("challenges=0"), std::string::npos) << "no fight was reached:\n"
                                                                     << result.output;
    EXPECT_NE(result.output.find("autoplay: challenges="), std::string::npos) << result.output;
    EXPECT_EQ(countLines(result.errors, sound, false), 1u) << "the log names the file once:\n"
                                                           << result.errors;
    EXPECT_EQ(countLines(result.errors, sound, true), 1u) << "one warning on the terminal:\n"
                                                          << result.errors;
    EXPECT_FALSE(mentionsSanitizer(result.errors)) << result.errors;
}

INSTANTIATE_TEST_SUITE_P(
    Sounds, ProgramDamagedSoundTest,
    ::testing::Values(std::make_tuple(std::string("sounds/loose.mp3"), Damage::Missing),
                      std::make_tuple(std::string("sounds/attack1.mp3"), Damage::ReplacedByProgram),
                      std::make_tuple(std::string("sounds/click.mp3"), Damage::Truncated),
                      std::make_tuple(std::string("sounds/background.mp3"), Damage::Emptied),
                      std::make_tuple(std::string("sounds/background.mp3"), Damage::ReplacedByFont),
                      std::make_tuple(std::string("sounds/combo.mp3"), Damage::Folder),
                      std::make_tuple(std::string("sounds/block.mp3"), Damage::Fifo)),
    [](const auto& info) {
        return varnok_test::caseName(std::get<0>(info.param), std::get<1>(info.param));
    });

// A resource folder with no sounds/ at all is every sound missing: the bot reaches a fight,
// the program ends well, and the terminal is warned of each sound the launch checks.
TEST_F(ProgramAssetFaultTest, AFolderWithoutSoundsPlaysToAFight) {
    ScratchDir folder("no-sounds");
    for (const auto& entry : fs::directory_iterator(resourcesDir()))
        if (entry.path().filename() != "sounds")
            fs::create_symlink(fs::absolute(entry.path()), folder / entry.path().filename());
    const ProgramRun result = run(folder.path().string(), {"--autoplay", "--frames", "1500"});
    ASSERT_TRUE(result.exited) << "the program crashed or hung (signal " << result.status << "):\n"
                               << result.errors;
    EXPECT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(result.output.find("challenges=0"), std::string::npos) << "no fight was reached:\n"
                                                                     << result.output;
    EXPECT_NE(result.output.find("autoplay: challenges="), std::string::npos) << result.output;
    for (const char* sound : {"sounds/attack1.mp3", "sounds/loose.mp3", "sounds/background.mp3"})
        EXPECT_EQ(countLines(result.errors, sound, true), 1u)
            << "one warning for " << sound << ":\n"
            << result.errors;
    EXPECT_FALSE(mentionsSanitizer(result.errors)) << result.errors;
}

}  // namespace

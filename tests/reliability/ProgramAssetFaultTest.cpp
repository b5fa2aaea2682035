// The desktop program on a resource folder with one missing or truncated file: it must stop
// with a non-zero exit status and a message naming the file, never with a crash.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "DamagedResources.h"

using varnok_test::Damage;
using varnok_test::DamagedResources;

namespace fs = std::filesystem;

namespace {

constexpr auto kRunLimit = std::chrono::seconds(120);

struct ProgramRun {
    bool exited = false;  // false: killed by a signal, or hung and killed by the test
    int status = -1;
    std::string errors;   // everything it wrote to stderr
};

std::string resourcesDir() {
    if (const char* dir = std::getenv("VARNOK_RESOURCES_DIR")) return dir;
    return VARNOK_RESOURCES_DIR;
}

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
        char pattern[] = "/tmp/varnok-program-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        if (!dir_.empty()) fs::remove_all(dir_, ignored);
    }

    // Two seconds of the game, headless, with sound decoding on so a broken sound counts.
    ProgramRun run(const std::string& assets) const {
#ifdef VARNOK_PROGRAM
        const std::string errorsFile = dir_ + "/stderr.txt";
        std::vector<std::string> args = {VARNOK_PROGRAM, "--headless", "--frames", "120", "--seed", "7",
                                         "--assets", assets, "--data-dir", dir_ + "/data"};
        const pid_t child = fork();
        if (child == 0) execProgram(args, errorsFile);
        ProgramRun result;
        result.status = waitWithLimit(child, result.exited);
        result.errors = readFile(errorsFile);
        return result;
#else
        (void)assets;
        return {};
#endif
    }

private:
    [[noreturn]] static void execProgram(const std::vector<std::string>& args, const std::string& errorsFile) {
        const int errors = ::open(errorsFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int nothing = ::open("/dev/null", O_WRONLY);
        if (errors < 0 || nothing < 0) _exit(126);
        dup2(errors, STDERR_FILENO);
        dup2(nothing, STDOUT_FILENO);
        std::vector<char*> argv;
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }

    static int waitWithLimit(pid_t child, bool& exited) {
        const auto deadline = std::chrono::steady_clock::now() + kRunLimit;
        int status = 0;
        while (waitpid(child, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(child, SIGKILL);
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
    std::string dir_;
};

bool mentionsSanitizer(const std::string& errors) {
    return errors.find("Sanitizer") != std::string::npos || errors.find("runtime error:") != std::string::npos;
}

// Without it a failure of the cases below could be the test's own set-up.
TEST_F(ProgramAssetFaultTest, TheWholePackRunsAndEndsWell) {
    const ProgramRun result = run(resourcesDir());
    ASSERT_TRUE(result.exited) << "the program crashed or hung:\n" << result.errors;
    EXPECT_EQ(result.status, 0) << result.errors;
}

class ProgramDamagedAssetTest : public ProgramAssetFaultTest,
                                public ::testing::WithParamInterface<std::tuple<std::string, Damage>> {};

TEST_P(ProgramDamagedAssetTest, StopsWithAnErrorNamingTheFile) {
    const std::string resource = std::get<0>(GetParam());
    const DamagedResources assets(resourcesDir(), resource, std::get<1>(GetParam()));
    const ProgramRun result = run(assets.path());
    ASSERT_TRUE(result.exited) << "the program crashed or hung (signal " << result.status << "):\n" << result.errors;
    EXPECT_NE(result.status, 0) << "the program went on as if nothing were wrong:\n" << result.errors;
    EXPECT_NE(result.errors.find(resource), std::string::npos) << "no message names the file:\n" << result.errors;
    const std::string prefix = "resource error: " + resource + " (asked by";
    const size_t first = result.errors.find(prefix);
    EXPECT_EQ(result.errors.find(prefix, first + 1), std::string::npos) << "the prefix is repeated:\n" << result.errors;
    EXPECT_FALSE(mentionsSanitizer(result.errors)) << result.errors;
}

INSTANTIATE_TEST_SUITE_P(
    Assets, ProgramDamagedAssetTest,
    ::testing::Combine(::testing::ValuesIn(varnok_test::kOneAssetOfEachKind),
                       ::testing::Values(Damage::Missing, Damage::Truncated, Damage::Folder, Damage::Fifo)),
    [](const auto& info) { return varnok_test::caseName(std::get<0>(info.param), std::get<1>(info.param)); });

// With the music switched off the track is never played, so only the launch's check of
// every sound can find it damaged: the program must refuse to start all the same.
class ProgramDamagedMusicTest : public ProgramAssetFaultTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(ProgramDamagedMusicTest, IsRefusedAtLaunchEvenWithTheMusicOff) {
    const std::string music = "sounds/background.mp3";
    const DamagedResources assets(resourcesDir(), music, GetParam());
    fs::create_directories(dir_ + "/data");
    std::ofstream(dir_ + "/data/settings.json") << "{\"isMusicOn\": false}\n";
    const ProgramRun result = run(assets.path());
    ASSERT_TRUE(result.exited) << "the program crashed or hung (signal " << result.status << "):\n" << result.errors;
    EXPECT_NE(result.status, 0) << "the program started on a damaged installation:\n" << result.errors;
    EXPECT_NE(result.errors.find(music), std::string::npos) << "no message names the file:\n" << result.errors;
    EXPECT_FALSE(mentionsSanitizer(result.errors)) << result.errors;
}

INSTANTIATE_TEST_SUITE_P(Damages, ProgramDamagedMusicTest,
                         ::testing::Values(Damage::Missing, Damage::Truncated, Damage::Emptied, Damage::ReplacedByFont,
                                           Damage::ReplacedByProgram),
                         [](const auto& info) { return ::testing::PrintToString(info.param); });

}  // namespace

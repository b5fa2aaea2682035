// Runs the program cannot make: a window where nothing can show one, and a picture folder
// that is a file. It must stop at once, say what is wrong and how to do it right, and
// never play on unseen.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "ProgramRun.h"
#include "ScratchDir.h"

namespace {

// Runs the program at VARNOK_PROGRAM through ProgramRun and judges it from outside, by its exit
// code and the text it wrote. Each test makes its own ScratchDir, which holds the data folder and
// whatever files the run is pointed at. Two tables feed the parameterised tests: one varies the
// display environment, the other also varies arguments, exit code and expected message. An
// environment entry is NAME=value or a bare NAME; the message expected for no display at all
// relies on bare names being unset for the run.
struct NoDisplayCase {
    const char* name;
    std::vector<std::string> environment;
};
// The case's name, not its bytes, in the test's name and its messages.
void PrintTo(const NoDisplayCase& c, std::ostream* out) { *out << c.name; }

class NoDisplayTest : public ::testing::TestWithParam<NoDisplayCase> {};

TEST_P(NoDisplayTest, StopsAtOnceSayingThatHeadlessRunsWithoutOne) {
    ScratchDir scratch("no-display");
    // A steady clock, so that a change of the system time during the run cannot distort the
    // measured seconds.
    const auto started = std::chrono::steady_clock::now();
    // Ten seconds only to end a run that plays on; it must stop far sooner.
    const ProgramResult result =
        ProgramRun::run(VARNOK_PROGRAM, {"--mute", "--data-dir", (scratch / "data").string()},
                        scratch.path(), std::chrono::seconds(10), GetParam().environment);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_EQ(result.exitCode, 1) << result.describe();
    // Two separate searches, so the words between the fault and the advice may differ from one
    // driver to the next.
    EXPECT_NE(result.err.find("no display"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("--headless runs without one"), std::string::npos) << result.err;
    RecordProperty("seconds", std::to_string(seconds));
}

// The lambda turns each case's name into the end of the test's name, as in
// Drivers/NoDisplayTest.<test>/DummyDriver. Names must therefore be unique here and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Drivers, NoDisplayTest,
    ::testing::Values(
        NoDisplayCase{"DummyDriver", {}},
        NoDisplayCase{"NoDisplaySoSdlFallsBack", {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"}},
        NoDisplayCase{"WrongDisplay", {"SDL_VIDEODRIVER=x11", "DISPLAY=:9999", "WAYLAND_DISPLAY"}},
        NoDisplayCase{"OffscreenDriver", {"SDL_VIDEODRIVER=offscreen"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The counterpart of the refusals above: with both display variables unset, the option their
// message recommends must really carry a run through to exit code 0.
TEST(NoDisplayHeadlessTest, HeadlessRunsWithoutADisplay) {
    ScratchDir scratch("no-display-headless");
    const ProgramResult result = ProgramRun::run(
        VARNOK_PROGRAM,
        {"--headless", "--mute", "--frames", "30", "--data-dir", (scratch / "data").string()},
        scratch.path(), std::chrono::seconds(60), {"DISPLAY", "WAYLAND_DISPLAY"});
    EXPECT_EQ(result.exitCode, 0) << result.describe();
}

TEST(ScreenshotDirTest, AFileInPlaceOfTheFolderIsNamedWithItsOption) {
    ScratchDir scratch("screenshot-dir-file");
    // The unnamed stream is closed at the end of this statement, so the file is complete on disk
    // before the program starts.
    std::ofstream(scratch / "shots") << "not a folder";
    const ProgramResult result = ProgramRun::run(
        VARNOK_PROGRAM,
        {"--headless", "--mute", "--frames", "5", "--data-dir", (scratch / "data").string(),
         "--screenshot-dir", (scratch / "shots").string()},
        scratch.path());
    EXPECT_EQ(result.exitCode, 1) << result.describe();
    EXPECT_NE(result.err.find("--screenshot-dir"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("this is a file, not a folder"), std::string::npos) << result.err;
}

// The first line a person reads names what is wrong: nothing of a library's own warnings
// ahead of it, no hint that does not fit, and a bad script refused before a window opens.
struct StartupMessageCase {
    const char* name;
    // Put ahead of the --mute and --data-dir that the test adds to every case.
    std::vector<std::string> args;
    std::vector<std::string> environment;
    // 2 for a script that is refused, 1 for a missing display or a resource error.
    int exitCode;
    const char* firstLine;  // the start of the first line on stderr
    // Must not be empty: searching for an empty text finds it at 0, and the check would fail.
    const char* absent;     // a text that must not show
};
// The case's name, not its bytes, in the test's name and its messages.
void PrintTo(const StartupMessageCase& c, std::ostream* out) { *out << c.name; }

class StartupMessageTest : public ::testing::TestWithParam<StartupMessageCase> {};

TEST_P(StartupMessageTest, TheFirstLineNamesTheFault) {
    ScratchDir scratch("startup-message");
    // These are made for every case, whichever of them it uses. The cases name them without a
    // folder, so they are found only when the program resolves paths from the scratch folder.
    std::filesystem::create_directories(scratch / "empty");
    // The fault sits on the second line, after a valid one, so the expected "bad.script:2" proves
    // that lines are counted from 1.
    std::ofstream(scratch / "bad.script") << "wait 1\nbogus 3\n";
    std::ofstream(scratch / "dump.script") << "wait 3\ndump missing-folder/scene.json\n";
    // A copy, because GetParam() gives a const reference that other runs of the case must find
    // unchanged.
    std::vector<std::string> args = GetParam().args;
    args.insert(args.end(), {"--mute", "--data-dir", (scratch / "data").string()});
    const ProgramResult result = ProgramRun::run(VARNOK_PROGRAM, args, scratch.path(),
                                                 std::chrono::seconds(30), GetParam().environment);
    EXPECT_EQ(result.exitCode, GetParam().exitCode) << result.describe();
    // Without a line break find gives npos, and substr then takes the whole text; an empty stderr
    // gives an empty first line, which fails the next check with a clear message.
    const std::string first = result.err.substr(0, result.err.find('\n'));
    // rfind from position 0 can match only at the very start, so this is a prefix test: 0 when the
    // line begins with the text, npos otherwise.
    EXPECT_EQ(first.rfind(GetParam().firstLine, 0), 0u) << result.err;
    // Searches all of stderr, not just its first line.
    EXPECT_EQ(result.err.find(GetParam().absent), std::string::npos) << result.err;
}

const std::vector<std::string> kNoDisplayAtAll = {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY",
                                                  "XDG_RUNTIME_DIR"};
// Differs from the list above only in DISPLAY, which is set to a display the tests expect not to
// open.
const std::vector<std::string> kWrongDisplay = {"SDL_VIDEODRIVER", "DISPLAY=:9999",
                                                "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"};

// A case holds one absent text, so the wrong display appears twice to rule out two hints. The bad
// script also gets the wrong display: if a window were tried first, "no display" would show up and
// the script's exit code 2 would not.
INSTANTIATE_TEST_SUITE_P(
    Faults, StartupMessageTest,
    ::testing::Values(
        StartupMessageCase{
            "NoDisplay",
            {},
            kNoDisplayAtAll,
            1,
            "varnok: no display: neither DISPLAY nor WAYLAND_DISPLAY is set; --headless runs",
            "XDG_RUNTIME_DIR"},
        StartupMessageCase{
            "WrongDisplay", {}, kWrongDisplay, 1, "varnok: no display: ", "is DISPLAY set"},
        StartupMessageCase{
            "WrongDisplayNamed", {}, kWrongDisplay, 1, "varnok: no display: ", "XDG_RUNTIME_DIR"},
        StartupMessageCase{
            "EmptyAssetsFolder",
            {"--headless", "--assets", "empty"},
            {},
            1,
            "varnok: resource error: empty (asked by --assets): not a resource folder",
            "wendy.ttf"},
        StartupMessageCase{"BadScriptLineBeforeAnyWindow",
                           {"--script", "bad.script"},
                           kWrongDisplay,
                           2,
                           "varnok: script error: bad.script:2: unknown command",
                           "no display"},
        StartupMessageCase{
            "FailedDumpNamesItsLine",
            {"--headless", "--script", "dump.script"},
            {},
            1,
            "varnok: resource error: missing-folder/scene.json (asked by dump.script:2 dump)",
            "Load "}),
    [](const auto& info) { return std::string(info.param.name); });

// The table checks just the start of this message; here the value of DISPLAY has to appear in it
// too.
TEST(WrongDisplayTest, IsNamedWithItsValue) {
    ScratchDir scratch("wrong-display");
    const ProgramResult result =
        ProgramRun::run(VARNOK_PROGRAM, {"--mute", "--data-dir", (scratch / "data").string()},
                        scratch.path(), std::chrono::seconds(30), kWrongDisplay);
    EXPECT_NE(result.err.find("DISPLAY=:9999 cannot be opened"), std::string::npos) << result.err;
}

// Debug lines are for whoever asks; warnings and errors show either way.
TEST(VerboseTest, DebugLinesOnlyWithVerbose) {
    ScratchDir scratch("verbose");
    // Both runs share one scratch folder, so the verbose run starts with whatever data the quiet
    // one left.
    for (const bool verbose : {false, true}) {
        std::vector<std::string> args = {"--headless", "--frames",   "120",
                                         "--mute",     "--data-dir", (scratch / "data").string()};
        if (verbose) args.push_back("--verbose");
        const ProgramResult result = ProgramRun::run(VARNOK_PROGRAM, args, scratch.path());
        // Stops the test here, since the log of a run that failed says nothing about which lines
        // are filtered.
        ASSERT_EQ(result.exitCode, 0) << result.describe();
        for (const char* line :
             {"Load res/ui_effects", "main: native start", "host: interstitial advert loaded"})
            EXPECT_EQ(result.err.find(line) != std::string::npos, verbose)
                << line << ", verbose " << verbose << "\n"
                << result.err;
    }
}

// The help must arrive on standard output with exit code 0, unlike the refusals, which are read
// from stderr.
TEST(HelpTest, ListsEveryScriptCommandAndOption) {
    ScratchDir scratch("help");
    const ProgramResult result = ProgramRun::run(VARNOK_PROGRAM, {"--help"}, scratch.path());
    ASSERT_EQ(result.exitCode, 0) << result.describe();
    for (const char* word :
         {"lowmemory", "background", "foreground", "key", "--record", "--dump", "--verbose"})
        EXPECT_NE(result.out.find(word), std::string::npos) << word;
}

}  // namespace

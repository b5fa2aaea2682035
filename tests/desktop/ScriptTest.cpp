// The desktop program's command line and script reader: what they accept and how they name
// what is wrong.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "automation/KeyName.h"
#include "automation/Script.h"
#include "desktop/CommandLine.h"

namespace desktop {
namespace {

using automation::KeyName;
using automation::Script;
using automation::ScriptCommand;
using automation::ScriptError;

using Kind = ScriptCommand::Kind;

TEST(ScriptTest, ReadsEveryCommandAndSkipsComments) {
    // The second argument is the name that errors put before the line number, as in "s.txt:2:". No
    // file of that name is opened.
    const Script s = Script::parse(
        "# a comment line\n"
        "wait 30\n"
        "settle   # trailing comment\n"
        "\n"
        "tap 568 320\n"
        "press 1.5 2\n"
        "release 10 20\n"
        "tapnode \"play button.png\"\n"
        "tapnode TAP\n"
        "shot out/a.png\n"
        "dump \"d #1.json\"\n"
        "host videoComplete\n"
        "host gameOver\n"
        "background\n"
        "foreground\n"
        "lowmemory\n"
        "quit\n",
        "s.txt");
    // Seventeen lines give fifteen commands: the comment line and the blank one add nothing to the
    // list, while a comment after settle leaves its command in place.
    const std::vector<Kind> kinds = {
        Kind::Wait,    Kind::Settle,     Kind::Tap,        Kind::Press,     Kind::Release,
        Kind::TapNode, Kind::TapNode,    Kind::Shot,       Kind::Dump,      Kind::Host,
        Kind::Host,    Kind::Background, Kind::Foreground, Kind::LowMemory, Kind::Quit};
    // A wrong count has to end the test here, because the loop and the fixed indexes below would
    // otherwise read past the end of the list.
    ASSERT_EQ(s.commands().size(), kinds.size());
    for (size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(s.commands()[i].kind, kinds[i]) << i;
    EXPECT_EQ(s.commands()[0].frames, 30);
    EXPECT_EQ(s.commands()[0].line, 2);
    EXPECT_EQ(s.commands()[2].point, engine::Vec2(568, 320));
    EXPECT_EQ(s.commands()[3].point, engine::Vec2(1.5f, 2));
    // Quotes hold a name with spaces together and are not part of the text.
    EXPECT_EQ(s.commands()[5].text, "play button.png");
    EXPECT_EQ(s.commands()[6].text, "TAP");
    // Inside quotes a # belongs to the name, whereas the one after settle starts a comment.
    EXPECT_EQ(s.commands()[8].text, "d #1.json");
    EXPECT_EQ(s.commands()[10].text, "gameOver");
    EXPECT_EQ(s.commands()[13].line, 16);
}

// The lines a recording is made of: a frame, the seed, keys, and touches that name their
// finger, which may lie off the design area as a click on a window's bars does.
TEST(ScriptTest, ReadsARecording) {
    const Script s = Script::parse(
        "seed 4294967295\n"
        "at 12\n"
        "key Escape\n"
        "key back\n"
        "key 7\n"
        "press -20.25 100 0\n"
        "move 30 700 2\n"
        "release 30 40 2\n",
        "r.script");
    // This is the largest value a uint32_t holds; one more is refused in the table of bad lines.
    // The seed is kept apart from the commands, so the list below begins with at.
    ASSERT_EQ(s.seed(), std::optional<uint32_t>(4294967295u));
    const std::vector<Kind> kinds = {Kind::At,    Kind::Key,  Kind::Key,    Kind::Key,
                                     Kind::Press, Kind::Move, Kind::Release};
    ASSERT_EQ(s.commands().size(), kinds.size());
    for (size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(s.commands()[i].kind, kinds[i]) << i;
    // The at command keeps its number in the same field as wait does, so a reader of frames must
    // look at the kind first.
    EXPECT_EQ(s.commands()[0].frames, 12);
    // Escape and back are two names for one key, so a script name cannot always be recovered from
    // the key it gave.
    EXPECT_EQ(s.commands()[1].key, engine::Key::Back);
    EXPECT_EQ(s.commands()[2].key, engine::Key::Back);
    EXPECT_EQ(s.commands()[3].key, engine::Key::Digit7);
    // Accepted only because the line names a finger: "press 10 -1", with none, is refused below.
    // The move to y 700 passes the 640 high design area in the same way.
    EXPECT_EQ(s.commands()[4].point, engine::Vec2(-20.25f, 100));
    EXPECT_EQ(s.commands()[5].finger, 2);
    // A script with no seed line gives an empty optional, which stays distinct from a seed of 0.
    EXPECT_EQ(Script::parse("wait 1\n", "p.script").seed(), std::nullopt);
}

TEST(KeyNameTest, EveryKeyComesBackFromItsName) {
    // The walk relies on the enumerators from Back to Z having consecutive values. A key placed
    // outside that range is not checked here.
    for (int k = static_cast<int>(engine::Key::Back); k <= static_cast<int>(engine::Key::Z); ++k) {
        const auto key = static_cast<engine::Key>(k);
        // Two keys sharing a name would fail here, since parse can give back only one of them.
        EXPECT_EQ(KeyName::parse(KeyName::of(key)), key) << KeyName::of(key);
    }
}

TEST(ScriptTest, ABadLineIsAnErrorNamingItsLine) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"wait 1\njump 3\n", "s.txt:2: unknown command \"jump\""},
        {"wait\n", "s.txt:1: expected a frame count"},
        {"wait -4\n", "s.txt:1: expected a frame count"},
        {"wait 3 4\n", "s.txt:1: unexpected \"4\""},
        {"\n\ntap 10\n", "s.txt:3: expected a y coordinate"},
        {"tap x 10\n", "s.txt:1: expected an x coordinate"},
        {"tapnode \"open\n", "s.txt:1: unterminated quote"},
        {"host sleep\n", "s.txt:1: host takes videoComplete or gameOver"},
        {"shot\n", "s.txt:1: expected a name"},
        {"wait 1\ntap 1136.5 10\n",
         "s.txt:2: tap at (1136.5, 10) lies outside the 1136 x 640 design area"},
        {"press 10 -1\n", "s.txt:1: press at (10, -1) lies outside"},
        {"release 0 641\n", "s.txt:1: release at (0, 641) lies outside"},
        {"move 10\n", "s.txt:1: expected a y coordinate"},
        {"key F11\n", "s.txt:1: unknown key \"F11\""},
        {"at\n", "s.txt:1: expected a frame count"},
        {"seed 1\nseed 2\n", "s.txt:2: a second seed line"},
        {"seed 4294967296\n", "s.txt:1: the seed must be at most 4294967295"},
        {"press 1 2 1001\n", "s.txt:1: finger 1001 is beyond 1000"},
        {"press 1 2 0 9\n", "s.txt:1: unexpected \"9\""},
        // A crafted file's escape and bell bytes are shown, not sent to the terminal.
        {"\x1b]0;owned\x07 1\n", "s.txt:1: unknown command \"\\x1B]0;owned\\x07\""},
        {"wait 1\x1b[2J\n", "s.txt:1: expected a frame count, got \"1\\x1B[2J\""},
        {"wait 9223372036854775807\n",
         "s.txt:1: 9223372036854775807 frames is more than the 10000000"},
        {"at 10000001\n", "s.txt:1: 10000001 frames is more than"},
        {"wait 1\nend\nwait 1\n", "s.txt:3: \"wait\" after the end line"},
    };
    for (const auto& c : cases) {
        try {
            Script::parse(c.text, "s.txt");
            // Reached only when parse returns normally. It records a failure without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ScriptError& e) {
            // A substring is enough, as several expected texts stop before the end of the message,
            // such as "lies outside".
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

TEST(CommandLineTest, ReadsOptions) {
    // A value may follow as the next argument or after an equals sign, and both forms are mixed
    // here on purpose to cover each.
    const Options o =
        CommandLine::parse({"--headless", "--frames", "120", "--shot=x.png", "--seed", "42",
                            "--autoplay=random", "--screenshot-dir", "d", "--mute"});
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120);
    EXPECT_EQ(o.shot, "x.png");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.autoplay, AutoplayMode::Random);
    EXPECT_EQ(o.screenshotDir, "d");
    // No argument sets this: 60 is the default interval.
    EXPECT_EQ(o.screenshotEvery, 60);
    EXPECT_TRUE(o.mute);
    EXPECT_EQ(CommandLine::parse({"--autoplay"}).autoplay, AutoplayMode::Perfect);
}

TEST(CommandLineTest, RejectsBadOptionsByName) {
    // Since --autoplay is complete on its own, a following "perfect" is not taken as its mode and
    // gets a message of its own. The "-1" after --seed, by contrast, is read as its value and
    // refused as a number.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "--frames needs a whole number"},
        {{"--seed", "-1"}, "--seed needs a whole number"},
        {{"--autoplay=lazy"}, "--autoplay takes perfect or random"},
        {{"--autoplay", "perfect"},
         "--autoplay takes its mode after an equals sign: --autoplay=perfect"},
        {{"--screenshot-every", "5"}, "--screenshot-every needs --screenshot-dir"},
        {{"--fly"}, "unknown option \"--fly\""},
        {{"--mute=yes"}, "--mute takes no value"},
        {{"--version=2"}, "--version takes no value"},
        {{"--placeholders=on"}, "--placeholders takes no value"},
    };
    for (const auto& [args, expected] : cases) {
        try {
            CommandLine::parse(args);
            ADD_FAILURE() << "accepted " << args[0];
        } catch (const CommandLineError& e) {
            EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
        }
    }
}

TEST(CommandLineTest, DataFolderFollowsXdg) {
    setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(CommandLine::defaultDataDir(), "/tmp/xdg-test/varnok");
    // XDG_DATA_HOME has to go before the second check, which covers the fallback to .local/share
    // under HOME.
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", "/home/p", 1);
    EXPECT_EQ(CommandLine::defaultDataDir(), "/home/p/.local/share/varnok");
}

}  // namespace
}  // namespace desktop

namespace desktop {
namespace {

// Script files as a hostile tester hands them over: each is refused by name at once, or
// read as the person who wrote it meant.
TEST(ScriptFileTest, RefusesWhatIsNoScriptAndReadsWhatIs) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path dir =
        fs::path(::testing::TempDir()) / ("script-files-" + std::to_string(::getpid()));
    // Leftovers under a reused process id must go first, because mkfifo fails on a path that
    // exists.
    fs::remove_all(dir);
    fs::create_directories(dir / "folder.script");
    // Nothing ever writes to this FIFO, so a load that opened it in the ordinary blocking way
    // would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo((dir / "fifo.script").c_str(), 0644), 0);
    const struct {
        const char* file;
        const char* refused;  // empty: read
    } files[] = {
        {"folder.script", "folder.script: the script is a folder"},
        {"fifo.script", "fifo.script: the script is a FIFO"},
        {"missing.script", "missing.script: cannot open the script"},
    };
    for (const auto& f : files) {
        try {
            Script::load((dir / f.file).string());
            ADD_FAILURE() << "accepted: " << f.file;
        } catch (const ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(f.refused), std::string::npos) << e.what();
        }
    }
    // Binary mode keeps each \r\n exactly as written. The unnamed stream closes at the end of this
    // statement, so the text is on file before load reads it.
    std::ofstream(dir / "windows.script", std::ios::binary)
        << "settle\r\ntap 1e-45 0\r\n# done\r\nquit\r\n";
    const Script windows = Script::load((dir / "windows.script").string());
    ASSERT_EQ(windows.commands().size(), 3u) << "CRLF line ends";
    EXPECT_EQ(windows.commands()[0].kind, ScriptCommand::Kind::Settle);
    // The literal and the parsed text must both round to the smallest float above zero, not to 0.
    EXPECT_EQ(windows.commands()[1].point, engine::Vec2(1e-45f, 0))
        << "a number too small for a float reads as the nearest";
    fs::remove_all(dir);
}

TEST(ScriptFileTest, EveryFiniteNumberIsACoordinateAndNothingElse) {
    // Finite means finite once stored as a float: 1e-50 rounds to 0 and passes, hexadecimal 0x1p3
    // is 8, and 1136.0 shows that the right edge itself still counts as inside.
    for (const char* finite : {"1e-45", "-0", "1e-50", "0x1p3", "1136.0"})
        EXPECT_NO_THROW(Script::parse(std::string("tap ") + finite + " 1\n", "s.txt")) << finite;
    // 1e39 is a fine double but beyond the largest float, about 3.4e38. In "1,5" the comma must
    // not pass as a decimal point, nor the number end quietly at 1.
    for (const char* other : {"1e39", "-1e39", "inf", "nan", "1,5"})
        EXPECT_THROW(Script::parse(std::string("tap ") + other + " 1\n", "s.txt"), ScriptError)
            << other;
}

}  // namespace
}  // namespace desktop

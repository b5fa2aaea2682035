// The three files the game keeps between runs (settings, leaderboard, achievements), each
// met with what a hostile tester plants under its name. Every reader starts with its
// defaults at once (no hang, no endless read, no deep recursion), names the file in the
// log, keeps the planted thing aside untouched, and the next save writes a small, good file
// beside it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "EngineFixture.h"
#include "ResidentPeak.h"
#include "desktop/standins/LocalAchievements.h"
#include "desktop/standins/LocalLeaderboard.h"
#include "engine/cache/FileLocator.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/KeyValueStore.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they lie on disk, so planted text can be compared with == after
// it was moved. A file that cannot be opened gives an empty string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One reader: opens the file, says whether it came up empty, saves one change, and says
// whether a fresh reader finds that change.
struct Reader {
    // Becomes the first half of the test's name, so it may hold only characters googletest accepts
    // there: letters, digits and underscores.
    const char* name;
    const char* file;
    // Each callback builds its own store from the path, so nothing passes between them in memory:
    // what findsTheSave sees must have come through the file.
    std::function<bool(const std::string& path)> opensEmpty;
    std::function<void(const std::string& path)> saveOne;
    std::function<bool(const std::string& path)> findsTheSave;
};
// The case's name, not its bytes, in the test's name and its messages.
void PrintTo(const Reader& c, std::ostream* out) { *out << c.name; }

const Reader kReaders[] = {
    {"Settings", "settings.json",
     [](const std::string& p) { return !engine::KeyValueStore(p).hasKey("isSoundOn"); },
     [](const std::string& p) {
         // Named, because the change and the flush must reach the same object; the other two
         // readers save within the one call.
         engine::KeyValueStore store(p);
         store.setBool("isSoundOn", false);
         store.flush();
     },
     [](const std::string& p) { return !engine::KeyValueStore(p).getBool("isSoundOn", true); }},
    {"Leaderboard", "leaderboard.json",
     [](const std::string& p) { return LocalLeaderboard(p).entries().empty(); },
     [](const std::string& p) { LocalLeaderboard(p).submit("BOARD", 12); },
     [](const std::string& p) { return LocalLeaderboard(p).best("BOARD") == 12; }},
    {"Achievements", "achievements.json",
     [](const std::string& p) { return LocalAchievements(p).earned().empty(); },
     [](const std::string& p) { LocalAchievements(p).unlock("FIRST"); },
     [](const std::string& p) { return LocalAchievements(p).has("FIRST"); }},
};

struct Planted {
    const char* name;
    std::function<void(const std::string& path)> plant;
    std::function<bool(const std::string& aside)> isIntact;
};
// The case's name, not its bytes, in the test's name and its messages.
void PrintTo(const Planted& c, std::ostream* out) { *out << c.name; }

const std::string kOversized =
    "{\"a\": 1" + std::string(engine::AtomicFile::kMaxSmallFileBytes, ' ') + "}";

// {"x": [[[...]]]}: 2 bytes a level, so 500,000 levels stay under the size limit.
std::string nested(size_t depth) {
    return "{\"x\": " + std::string(depth, '[') + std::string(depth, ']') + "}";
}
const std::string kNested20000 = nested(20000);
const std::string kNested500000 = nested(500000);

const Planted kPlanted[] = {
    {"Fifo", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
     [](const std::string& a) { return fs::is_fifo(a); }},
    {"LinkToDevZero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); },
     [](const std::string& a) { return fs::is_symlink(a) && fs::read_symlink(a) == "/dev/zero"; }},
    {"Folder", [](const std::string& p) { fs::create_directory(p); },
     [](const std::string& a) { return fs::is_directory(a); }},
    {"Oversized", [](const std::string& p) { std::ofstream(p, std::ios::binary) << kOversized; },
     [](const std::string& a) { return readFile(a) == kOversized; }},
    {"Garbage", [](const std::string& p) { std::ofstream(p, std::ios::binary) << "{\"a\": tru"; },
     [](const std::string& a) { return readFile(a) == "{\"a\": tru"; }},
    {"SparseGigabyte",
     [](const std::string& p) {
         std::ofstream(p, std::ios::binary);
         fs::resize_file(p, std::uintmax_t{1} << 30);
     },
     [](const std::string& a) {
         return fs::is_regular_file(a) && fs::file_size(a) == std::uintmax_t{1} << 30;
     }},
    {"Nested20000",
     [](const std::string& p) { std::ofstream(p, std::ios::binary) << kNested20000; },
     [](const std::string& a) { return readFile(a) == kNested20000; }},
    {"Nested500000",
     [](const std::string& p) { std::ofstream(p, std::ios::binary) << kNested500000; },
     [](const std::string& a) { return readFile(a) == kNested500000; }},
};

class HostileDataFileTest : public EngineTest,
                            public ::testing::WithParamInterface<std::tuple<Reader, Planted>> {};

TEST_P(HostileDataFileTest, StartsEmptyAtOnceKeepsItAsideAndSavesAnew) {
    const auto& [reader, planted] = GetParam();
    const std::string path = engine().files().writablePath(std::string("hostile-") + reader.file);
    planted.plant(path);
    engine().log().clear();
    const varnok_test::ResidentPeak peak;
    const auto start = std::chrono::steady_clock::now();

    EXPECT_TRUE(reader.opensEmpty(path));
    EXPECT_TRUE(logContains(path)) << "the log names the file";
    EXPECT_TRUE(planted.isIntact(path + ".corrupt")) << "what was found is kept aside as it was";

    reader.saveOne(path);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(fs::is_regular_file(path));
    EXPECT_TRUE(reader.findsTheSave(path));
    EXPECT_LT(fs::file_size(path), 100u) << "only what the store understands is written, compact";
    EXPECT_TRUE(planted.isIntact(path + ".corrupt")) << "the save did not touch it";
    // Bounds against hanging, reading gigabytes or building a deep tree; it takes milliseconds.
    EXPECT_LT(took, std::chrono::seconds(1));
    EXPECT_LT(peak.grownBytes(), size_t{64} << 20)
        << "resident memory rose by " << (peak.grownBytes() >> 20) << " MiB";
    RecordProperty("residentPeakKiB", static_cast<int>(peak.grownBytes() >> 10));
    std::error_code ignored;
    fs::remove_all(path + ".corrupt", ignored);
    fs::remove(path, ignored);
}

INSTANTIATE_TEST_SUITE_P(Files, HostileDataFileTest,
                         ::testing::Combine(::testing::ValuesIn(kReaders),
                                            ::testing::ValuesIn(kPlanted)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    std::get<1>(info.param).name;
                         });

// Scores beyond an int used to wrap (4294967296 read as 0) and the next save wrote the
// wrapped value over the player's file. Only what reads as a score is written back.
struct StoredScore {
    const char* name;
    // Pasted unquoted into the file as the entry's value, so a JSON string has to bring its own
    // quotes, as "Text" does.
    const char* json;
    int best;  // -1: left out
};

// googletest finds this by argument-dependent lookup and shows the case's name in place of the
// struct's raw bytes.
void PrintTo(const StoredScore& c, std::ostream* out) { *out << c.name; }

class LeaderboardScoreTest : public EngineTest,
                             public ::testing::WithParamInterface<StoredScore> {};

TEST_P(LeaderboardScoreTest, OnlyWholeNumbersFromZeroToIntMaxCountAndOnlyTheyAreWrittenBack) {
    const std::string path = engine().files().writablePath("scores.json");
    std::ofstream(path) << "{\"BOARD\": " << GetParam().json << "}";
    engine().log().clear();
    LocalLeaderboard board(path);
    EXPECT_EQ(board.best("BOARD"), GetParam().best);
    if (GetParam().best == -1) {
        EXPECT_TRUE(logContains("\"BOARD\"")) << "the entry left out is named";
    }

    // Submitting to another board makes the leaderboard write its file again, which shows what it
    // kept of BOARD.
    board.submit("OTHER", 3);
    const nlohmann::json saved = nlohmann::json::parse(readFile(path));
    if (GetParam().best == -1)
        EXPECT_FALSE(saved.contains("BOARD")) << saved.dump();
    else
        EXPECT_EQ(saved["BOARD"], GetParam().best);
    EXPECT_EQ(saved["OTHER"], 3);
}

INSTANTIATE_TEST_SUITE_P(
    Scores, LeaderboardScoreTest,
    ::testing::Values(StoredScore{"Largest", "2147483647", 2147483647}, StoredScore{"Zero", "0", 0},
                      StoredScore{"Negative", "-3", -1}, StoredScore{"IntMin", "-2147483648", -1},
                      StoredScore{"TwoToThe32", "4294967296", -1},
                      StoredScore{"IntMaxPlusOne", "2147483648", -1},
                      StoredScore{"IntMinMinusOne", "-2147483649", -1},
                      StoredScore{"Fraction", "1.5", -1}, StoredScore{"Text", "\"7\"", -1},
                      StoredScore{"Huge", "1e300", -1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace desktop

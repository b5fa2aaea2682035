// What the log says of each file the game keeps in its data folder, word for word, and what
// a save writes, byte for byte: the settings and the stand-ins' files each in their own
// words, met with everything a folder can hold under their names. Players' logs and bug
// reports are read against these lines, and other builds read these bytes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "desktop/WindowPlacementFile.h"
#include "desktop/standins/LocalAchievements.h"
#include "desktop/standins/LocalLeaderboard.h"
#include "engine/store/KeyValueStore.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;

// What stands under `path`; empty when it is no regular file.
std::string bytesOf(const std::string& path) {
    // symlink_status does not follow links, so a link, a folder or a FIFO under the name gives an
    // empty string instead of being opened. Opening a FIFO here would block until some writer
    // appeared.
    if (!fs::is_regular_file(fs::symlink_status(path))) return {};
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The stream is a temporary that closes at the end of the statement, so the whole text is in the
// file before the caller goes on to open it or change its time.
void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// One kind of file: opened by a game, which then saves `saves` changes one after another.
struct Keeper {
    const char* name;
    // The name under which `arrange` plants things. It must be the name the class behind `run`
    // reads and writes, because the test looks for the bytes there.
    const char* file;
    // Opens the file even when `saves` is 0, so a case can check the lines of opening alone.
    std::function<void(const std::string& path, int saves)> run;
};

// The value alternates, false for i = 0 and true for i = 1, so every flush has a change to write.
// One save therefore leaves false in the file and two leave true.
const Keeper kSettings{"Settings", "settings.json", [](const std::string& path, int saves) {
                           engine::KeyValueStore store(path);
                           for (int i = 0; i < saves; ++i) {
                               store.setBool("isSoundOn", i % 2 != 0);
                               store.flush();
                           }
                       }};
// There is no flush here: each unlock is expected to reach the file by itself. Names count from 1,
// so two saves leave EARNED1 and EARNED2.
const Keeper kAchievements{"Achievements", "achievements.json",
                           [](const std::string& path, int saves) {
                               LocalAchievements achievements(path);
                               for (int i = 0; i < saves; ++i)
                                   achievements.unlock("EARNED" + std::to_string(i + 1));
                           }};
// The scores rise, 7 and then 8, and both come from one object. LeaderboardSaved therefore expects
// the best score 8 and a single run entry that also holds 8.
const Keeper kLeaderboard{"Leaderboard", "leaderboard.json",
                          [](const std::string& path, int saves) {
                              LocalLeaderboard board(path);
                              for (int i = 0; i < saves; ++i) board.submit("BOARD", 7 + i);
                          }};
// This class takes the folder and not the file's path, hence parent_path. The explicit load meets
// a damaged file even with no saves. Only y changes between saves, 20 and then 21, so the bytes
// show which save came last.
const Keeper kWindow{"Window", "window.json", [](const std::string& path, int saves) {
                         const WindowPlacementFile file(fs::path(path).parent_path().string());
                         file.load();
                         for (int i = 0; i < saves; ++i) file.save({10, 20 + i, 800, 450, false});
                     }};

// "{"x": [[...]]}": 2 levels past the deepest a stored document may nest.
const std::string kTooDeep = "{\"x\": " + std::string(17, '[') + std::string(17, ']') + "}";

// What stands under the file's name (and beside it) before the game opens it.
enum class Folder {
    Empty,
    Garbage,
    NotAnObject,
    TooDeep,
    Fifo,
    Oversized,
    // The file is damaged and the name it would be moved to is occupied, so it has to stay where
    // it is.
    GarbageWithAsideTaken,
    // Two temporary files, one old and one fresh; only the old one may be removed.
    StaleTemporary,
    LockIsAFolder,
    // `arrange` does nothing for this one: the test body takes the lock, since it has to be held
    // while the game runs.
    LockHeld,
    Gone,
    // Well-formed JSON in which one value has the wrong type, so the file is not moved aside.
    OddValue,
};

// One row of the table: what is planted, which keeper opens it and how often it saves, then the
// full log and the file's bytes that must result.
struct Case {
    const char* name;
    const Keeper* keeper;
    Folder folder;
    int saves;
    // "E " for an error line, "D " for a debug line; <file> stands for the file's path.
    std::vector<std::string> lines;
    std::string bytes;  // the file afterwards; empty: there is none
};
// googletest finds this by the argument's type and prints the case's name; without it a failure
// would show the struct as raw bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// What exactly one save leaves: the settings keeper's first value is false, and the achievements
// keeper's first name is EARNED1.
const std::string kSettingsSaved = "{\"isSoundOn\":false}\n";
const std::string kEarnedSaved = "{\"earned\":[\"EARNED1\"]}\n";
// Two saves into a folder that is gone: the second refusal tells nothing new.
const std::vector<std::string> kDocumentRefusedTwice = {
    "E <file> was not saved: cannot create a temporary file <file>.tmp-XXXXXX (No such file or "
    "directory)",
    "D <file> was not saved either: cannot create a temporary file <file>.tmp-XXXXXX (No such "
    "file or directory)"};

const Case kCases[] = {
    // The settings store.
    {"SettingsSaved", &kSettings, Folder::Empty, 2, {}, "{\"isSoundOn\":true}\n"},
    {"SettingsGarbage",
     &kSettings,
     Folder::Garbage,
     1,
     {"E settings file <file> is not valid JSON; it was moved to <file>.corrupt and the defaults "
      "are used"},
     kSettingsSaved},
    {"SettingsNotAnObject",
     &kSettings,
     Folder::NotAnObject,
     1,
     {"E settings file <file> does not hold a JSON object; it was moved to <file>.corrupt and the "
      "defaults are used"},
     kSettingsSaved},
    {"SettingsTooDeep",
     &kSettings,
     Folder::TooDeep,
     1,
     {"E settings file <file> nests deeper than 16 levels; it was moved to <file>.corrupt and the "
      "defaults are used"},
     kSettingsSaved},
    {"SettingsFifo",
     &kSettings,
     Folder::Fifo,
     1,
     {"E settings file <file> is a FIFO, not a regular file; it was moved to <file>.corrupt and "
      "the defaults are used"},
     kSettingsSaved},
    {"SettingsOversized",
     &kSettings,
     Folder::Oversized,
     0,
     {"E settings file <file> is 1048584 bytes, more than the 1048576 it may have; it was moved to "
      "<file>.corrupt and the defaults are used"},
     ""},
    {"SettingsAsideTaken",
     &kSettings,
     Folder::GarbageWithAsideTaken,
     0,
     {"E settings file <file> is not valid JSON and cannot be moved aside (Is a directory); the "
      "defaults are used"},
     "{\"a\": tru"},
    {"SettingsStaleTemporary",
     &kSettings,
     Folder::StaleTemporary,
     0,
     {"D settings file <file>: removed 1 temporary files of saves that were cut short"},
     ""},
    {"SettingsLockIsAFolder",
     &kSettings,
     Folder::LockIsAFolder,
     1,
     {"E settings file <file>: the lock file <file>.lock is a folder, not a regular file; going "
      "on without the lock"},
     kSettingsSaved},
    {"SettingsLockHeld",
     &kSettings,
     Folder::LockHeld,
     1,
     {"E settings file <file>: <file>.lock is still locked by another process after 1500 ms; "
      "going on without the lock (later saves try it once and do not wait)"},
     kSettingsSaved},
    {"SettingsFolderGone",
     &kSettings,
     Folder::Gone,
     2,
     {"E settings file <file>: cannot open the lock file <file>.lock: No such file or directory; "
      "going on without the lock",
      "E settings not saved: cannot create a temporary file <file>.tmp-XXXXXX (No such file or "
      "directory); <file> is unchanged",
      "E settings not saved: cannot create a temporary file <file>.tmp-XXXXXX (No such file or "
      "directory); <file> is unchanged"},
     ""},
    {"SettingsOddValue",
     &kSettings,
     Folder::OddValue,
     1,
     {"E settings file <file>: the value of \"odd\" is neither a boolean nor an int; it is dropped",
      "E settings file <file>: the value of \"odd\" is neither a boolean nor an int; it is "
      "dropped"},
     "{\"isSoundOn\":false,\"timePlayGame\":2}\n"},
    // The stand-ins' files, in the words they share.
    {"AchievementsSaved",
     &kAchievements,
     Folder::Empty,
     2,
     {},
     "{\"earned\":[\"EARNED1\",\"EARNED2\"]}\n"},
    {"AchievementsGarbage",
     &kAchievements,
     Folder::Garbage,
     1,
     {"E <file> cannot be read (it is not valid JSON); kept as <file>.corrupt, starting empty"},
     kEarnedSaved},
    {"AchievementsNotAnObject",
     &kAchievements,
     Folder::NotAnObject,
     1,
     {"E <file> cannot be read (it does not hold a JSON object); kept as <file>.corrupt, starting "
      "empty"},
     kEarnedSaved},
    {"AchievementsTooDeep",
     &kAchievements,
     Folder::TooDeep,
     1,
     {"E <file> cannot be read (it nests deeper than 16 levels); kept as <file>.corrupt, starting "
      "empty"},
     kEarnedSaved},
    {"AchievementsFifo",
     &kAchievements,
     Folder::Fifo,
     1,
     {"E <file> cannot be read (is a FIFO, not a regular file); kept as <file>.corrupt, starting "
      "empty"},
     kEarnedSaved},
    {"AchievementsOversized",
     &kAchievements,
     Folder::Oversized,
     0,
     {"E <file> cannot be read (is 1048584 bytes, more than the 1048576 it may have); kept as "
      "<file>.corrupt, starting empty"},
     ""},
    {"AchievementsAsideTaken",
     &kAchievements,
     Folder::GarbageWithAsideTaken,
     0,
     {"E <file> cannot be read (it is not valid JSON) nor moved aside: Is a directory; starting "
      "empty"},
     "{\"a\": tru"},
    {"AchievementsStaleTemporary",
     &kAchievements,
     Folder::StaleTemporary,
     0,
     {"D <file>: removed 1 temporary files of saves that were cut short"},
     ""},
    {"AchievementsLockIsAFolder",
     &kAchievements,
     Folder::LockIsAFolder,
     1,
     {"E <file>: the lock file <file>.lock is a folder, not a regular file; going on without the "
      "lock"},
     kEarnedSaved},
    {"AchievementsLockHeld",
     &kAchievements,
     Folder::LockHeld,
     1,
     {"E <file>: <file>.lock is still locked by another process after 1500 ms; going on without "
      "the lock (later saves try it once and do not wait)"},
     kEarnedSaved},
    // The settings store, opened first in the same folder, has named the lock already.
    {"AchievementsFolderGone", &kAchievements, Folder::Gone, 2, kDocumentRefusedTwice, ""},
    {"AchievementsOddValue",
     &kAchievements,
     Folder::OddValue,
     1,
     {"E <file>: \"earned\" is not a list; no achievement is counted as earned from it",
      "E <file>: \"earned\" is not a list; no achievement is counted as earned from it"},
     kEarnedSaved},
    {"LeaderboardSaved",
     &kLeaderboard,
     Folder::Empty,
     2,
     {},
     "{\"BOARD\":8,\"runs\":{\"BOARD\":[{\"date\":\"<date>\",\"run\":\"<run>\",\"score\":8}]}}\n"},
    {"LeaderboardFolderGone", &kLeaderboard, Folder::Gone, 2, kDocumentRefusedTwice, ""},
    {"WindowSaved",
     &kWindow,
     Folder::Empty,
     2,
     {},
     "{\"fullscreen\":false,\"height\":450,\"width\":800,\"x\":10,\"y\":21}\n"},
    {"WindowGarbage",
     &kWindow,
     Folder::Garbage,
     0,
     {"E <file> cannot be read (it is not valid JSON); kept as <file>.corrupt, starting empty"},
     ""},
};

// Holds "<file>.lock" as another game would, from another open file description.
class HeldLock {
public:
    // flock locks belong to an open file description, not to a process. This separate open
    // therefore shuts out the game's own open of the same lock file, although both happen in one
    // process.
    explicit HeldLock(const std::string& path)
        : fd_(::open((path + ".lock").c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644)) {
        // LOCK_NB makes a lock that is already taken fail here instead of hanging the test. A
        // failed open is caught too, since flock on descriptor -1 returns -1.
        EXPECT_EQ(::flock(fd_, LOCK_EX | LOCK_NB), 0);
    }
    // Closing the only descriptor of this open file description releases the lock.
    ~HeldLock() { ::close(fd_); }
    // A copy would close the same descriptor a second time.
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

private:
    int fd_;
};

// Runs one row of kCases. The order matters: the folder is arranged first, then the lock is taken
// if the case wants it, then the log is cleared, and only then does the keeper run, so the log
// holds nothing but the keeper's own lines.
class DataFileLogTest : public FakeEngineTest, public ::testing::WithParamInterface<Case> {
protected:
    // The file's path; a game of the case's kind opens it after the folder is arranged.
    std::string arrange(Folder folder, const std::string& file) {
        const std::string dir = writableDir() + "/kept";
        // For Gone the path lies in "kept/gone/", and only "kept" is created below. Neither the
        // lock file nor a temporary file can then be created beside the data file.
        const std::string path = (folder == Folder::Gone ? dir + "/gone/" : dir + "/") + file;
        fs::create_directory(dir);
        switch (folder) {
        case Folder::Empty:
        case Folder::Gone:
        case Folder::LockHeld: break;
        case Folder::Garbage: writeFile(path, "{\"a\": tru"); break;
        case Folder::NotAnObject: writeFile(path, "[1, 2]"); break;
        case Folder::TooDeep: writeFile(path, kTooDeep); break;
        case Folder::Fifo: EXPECT_EQ(::mkfifo(path.c_str(), 0644), 0); break;
        case Folder::Oversized:
            // 7 bytes before the spaces, 1048576 spaces and 1 closing brace make 1048584 bytes,
            // the number the expected lines quote. The text is valid JSON, so its size alone is
            // the reason to refuse it.
            writeFile(path, "{\"a\": 1" + std::string(1 << 20, ' ') + "}");
            break;
        case Folder::GarbageWithAsideTaken:
            writeFile(path, "{\"a\": tru");
            // A rename cannot put a file in place of a folder, which is the "Is a directory" in
            // the expected lines. The damaged file keeps its name and its bytes.
            fs::create_directories(path + ".corrupt/taken");
            break;
        case Folder::StaleTemporary:
            writeFile(path + ".tmp-a1B2c3", "{\"cut");
            // Set back a minute so that it counts as left over from a save that was cut short. The
            // file written next keeps its fresh time and must survive: the expected line says 1
            // file removed, not 2.
            fs::last_write_time(path + ".tmp-a1B2c3",
                                fs::file_time_type::clock::now() - std::chrono::minutes(1));
            writeFile(path + ".tmp-d4E5f6", "{\"in flight");  // a live save's
            break;
        case Folder::LockIsAFolder: fs::create_directory(path + ".lock"); break;
        case Folder::OddValue:
            // The settings text also holds a good value, timePlayGame, which must still be there
            // after the save while "odd" is gone. Any other file name gets the achievements' text,
            // where "earned" is a number instead of a list.
            writeFile(path, file == std::string("settings.json")
                                ? R"({"odd": "yes", "timePlayGame": 2})"
                                : R"({"earned": 3})");
            break;
        }
        return path;
    }

    // The log since the arrangement, the path written as the cases write it.
    std::vector<std::string> linesNaming(const std::string& path) {
        // Every line of the log is returned, also one that does not mention the path, so an
        // unexpected message from elsewhere fails the comparison too.
        std::vector<std::string> lines;
        for (std::string line : logLines()) {
            for (size_t at; (at = line.find(path)) != std::string::npos;)
                line.replace(at, path.size(), "<file>");
            lines.push_back(line);
        }
        return lines;
    }
};

// Cuts off the two characters of the level mark, "E " or "D ", which the logged text does not
// carry.
std::string unmarked(const std::string& line) { return line.substr(2); }

// A run key and today's date differ from run to run; the rest of the bytes may not.
std::string withRunAndDateMarked(const std::string& bytes) {
    // The date must be exactly ten digits or dashes, as in 2001-02-03. A date in another form
    // stays unmarked and so fails the comparison of the bytes.
    const std::regex run("\"run\":\"[^\"]*\""), date("\"date\":\"[0-9-]{10}\"");
    return std::regex_replace(std::regex_replace(bytes, run, "\"run\":\"<run>\""), date,
                              "\"date\":\"<date>\"");
}

TEST_P(DataFileLogTest, SaysEachLineAsItAlwaysHasAndWritesTheSameBytes) {
    const Case& c = GetParam();
    const std::string path = arrange(c.folder, c.keeper->file);
    // Held until the test returns, so the lock outlasts the keeper's run. In all other cases the
    // pointer is null and no lock is taken.
    const std::unique_ptr<HeldLock> held =
        c.folder == Folder::LockHeld ? std::make_unique<HeldLock>(path) : nullptr;
    engine().log().clear();

    c.keeper->run(path, c.saves);

    std::vector<std::string> expected;
    size_t errors = 0;
    for (const std::string& line : c.lines) {
        expected.push_back(unmarked(line));
        // rfind with position 0 tests only the start of the line, and the bool adds 1 for each
        // error.
        errors += line.rfind("E ", 0) == 0;
    }
    EXPECT_EQ(linesNaming(path), expected);
    // The texts above are compared without their levels. This count catches a line logged at the
    // wrong level: an expected "D " line logged as an error makes the number one too high.
    EXPECT_EQ(engine().log().errorCount(), errors) << "the lines' levels";
    EXPECT_EQ(withRunAndDateMarked(bytesOf(path)), c.bytes);
}

// googletest accepts only letters, digits and underscores in these names, and no name twice.
INSTANTIATE_TEST_SUITE_P(Words, DataFileLogTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace desktop

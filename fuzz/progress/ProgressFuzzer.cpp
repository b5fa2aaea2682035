// Leaderboard and achievements files of any content, as the desktop's stand-ins for the game
// service read them. Each store must start from whatever it finds, keep an unreadable file
// aside byte for byte, keep every score and achievement it could read, and save a file that
// reads back with the new best and the new achievement besides.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "FuzzCheck.h"
#include "FuzzEngine.h"
#include "desktop/standins/LocalAchievements.h"
#include "desktop/standins/LocalLeaderboard.h"

using varnok_fuzz::fuzzCheck;
using varnok_fuzz::FuzzEngine;

namespace fs = std::filesystem;

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A file the store could not use is moved aside unchanged; one it could use stays as it was.
void checkNothingLost(const std::string& path, const std::string& original) {
    std::error_code ignored;
    if (fs::exists(path))
        fuzzCheck(readFile(path) == original, "reading never changes the file");
    else
        fuzzCheck(readFile(path + ".corrupt") == original, "a file set aside keeps every byte");
}

// Fresh files for one input: no lock, aside or temporary file of the last one changes it.
std::string plant(FuzzEngine& fuzz, const std::string& name, const std::string& bytes) {
    std::error_code ignored;
    fs::remove(fuzz.scratchPath(name + ".corrupt"), ignored);
    return fuzz.writeScratch(name, bytes);
}

void fuzzLeaderboard(FuzzEngine& fuzz, const std::string& bytes) {
    const std::string path = plant(fuzz, "leaderboard.json", bytes);
    desktop::LocalLeaderboard board(path);
    checkNothingLost(path, bytes);
    const std::map<std::string, int> found = board.entries();
    const int next = board.best("BOARD") < 1000000 ? board.best("BOARD") + 1 : 5;
    const bool beaten = board.submit("BOARD", next).newBest;
    const auto read = found.find("BOARD");
    fuzzCheck(beaten == (read == found.end() || next > read->second),
              "a score above the best read is a new best");

    const desktop::LocalLeaderboard again(path);
    for (const auto& [id, score] : found)
        fuzzCheck(again.best(id) >= score, "every score read is still there after a save");
    fuzzCheck(again.best("BOARD") >= next, "the new best reads back");
}

void fuzzAchievements(FuzzEngine& fuzz, const std::string& bytes) {
    const std::string path = plant(fuzz, "achievements.json", bytes);
    desktop::LocalAchievements achievements(path);
    checkNothingLost(path, bytes);
    const std::set<std::string> found = achievements.earned();
    const std::string fresh = "FRESH" + std::to_string(found.size());
    fuzzCheck(achievements.unlock(fresh) == !found.count(fresh),
              "an achievement not read yet is new");

    const desktop::LocalAchievements again(path);
    for (const std::string& id : found)
        fuzzCheck(again.has(id), "every achievement read is kept by a save");
    fuzzCheck(again.has(fresh), "the new achievement reads back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEngine& fuzz = FuzzEngine::instance();
    const std::string bytes = varnok_fuzz::bytesOf(data, size);
    fuzzLeaderboard(fuzz, bytes);
    fuzzAchievements(fuzz, bytes);
    fuzz.forgetLog();
    return 0;
}

// Settings files of any content. The store must start from whatever it finds, keep an
// unreadable file aside byte for byte, and then save and read back any int it is given.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include "FuzzCheck.h"
#include "FuzzEngine.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/KeyValueStore.h"

using namespace engine;
using varnok_fuzz::fuzzCheck;
using varnok_fuzz::FuzzEngine;

namespace fs = std::filesystem;

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A corrupt file may be moved aside, but it is never changed or thrown away.
void checkNothingLost(const std::string& path, const std::string& original) {
    if (fs::exists(path)) {
        fuzzCheck(readFile(path) == original, "reading the settings never changes the file");
    } else {
        fuzzCheck(readFile(path + ".corrupt") == original,
                  "a settings file set aside keeps every byte");
    }
}

// The last four bytes of the input as an unsigned number: all 2^32 values are reachable.
uint32_t wholeIntRange(const uint8_t* data, size_t size) {
    uint32_t value = 0;
    for (size_t i = size >= 4 ? size - 4 : 0; i < size; ++i) value = value << 8 | data[i];
    return value;
}

bool noTemporaryFileLeft(const std::string& path) {
    const std::string prefix = fs::path(AtomicFile::temporaryPrefix(path)).filename().string();
    for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path()))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEngine& fuzz = FuzzEngine::instance();
    const std::string original = varnok_fuzz::bytesOf(data, size);
    const std::string path = fuzz.scratchPath("settings.json");
    std::error_code ignored;
    fs::remove(path + ".corrupt", ignored);
    fuzz.writeScratch("settings.json", original);

    KeyValueStore store(path);
    checkNothingLost(path, original);
    const bool sound = !store.getBool("isSoundOn", true);
    // Every int, its ends included, whatever the file held: taken from the input's bytes.
    const int stored = store.getInt("timePlayGame", 0);
    const int runs = static_cast<int>(wholeIntRange(data, size) ^ static_cast<uint32_t>(stored));
    const int extreme =
        size % 2 == 0 ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    store.setBool("isSoundOn", sound);
    store.setInt("timePlayGame", runs);
    store.setInt("extreme", extreme);
    fuzzCheck(store.flush(), "a store on a writable folder saves");

    const KeyValueStore again(path);
    fuzzCheck(again.getBool("isSoundOn", !sound) == sound, "a saved bool reads back");
    fuzzCheck(again.getInt("timePlayGame", runs ^ 1) == runs, "a saved int reads back");
    fuzzCheck(again.getInt("extreme", 0) == extreme, "the ends of the int range read back");
    fuzzCheck(noTemporaryFileLeft(path), "a save leaves no temporary file behind");
    fuzz.forgetLog();
    return 0;
}

// Settings files of any content. The store must start from whatever it finds, keep an
// unreadable file aside byte for byte, and then save and read back what it is given.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "FuzzCheck.h"
#include "FuzzEngine.h"
#include "engine/store/KeyValueStore.h"

using namespace engine;
using varnok_fuzz::FuzzEngine;
using varnok_fuzz::fuzzCheck;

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
        fuzzCheck(readFile(path + ".corrupt") == original, "a settings file set aside keeps every byte");
    }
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
    // The remainder keeps a stored INT_MAX from overflowing.
    const int runs = store.getInt("timePlayGame", 0) % 10000 + 1;
    store.setBool("isSoundOn", sound);
    store.setInt("timePlayGame", runs);
    fuzzCheck(store.flush(), "a store on a writable folder saves");

    const KeyValueStore again(path);
    fuzzCheck(again.getBool("isSoundOn", !sound) == sound, "a saved bool reads back");
    fuzzCheck(again.getInt("timePlayGame", runs + 1) == runs, "a saved int reads back");
    fuzzCheck(!fs::exists(path + ".tmp"), "a save leaves no temporary file behind");
    fuzz.forgetLog();
    return 0;
}

// The fuzzers' engine: quiet (a malformed input is expected to be logged, and thousands of
// log lines a second would drown libFuzzer's own report) and without any device.
#include "FuzzEngine.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <unistd.h>

#include "FakeBackend.h"
#include "FuzzCheck.h"
#include "engine/scene/Scene.h"

namespace varnok_fuzz {

namespace {

// Memory rather than disk where there is a choice: a settings save syncs twice, which on a
// disk costs some ten milliseconds an input and on tmpfs nothing.
std::string scratchParent() {
    if (const char* tmp = std::getenv("TMPDIR"); tmp && *tmp) return tmp;
    std::error_code error;
    if (std::filesystem::is_directory("/dev/shm", error) && access("/dev/shm", W_OK) == 0)
        return "/dev/shm";
    return "/tmp";
}

std::string makeScratchDir() {
    std::string pattern = scratchParent() + "/varnok-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        std::perror("varnok-fuzz: cannot create a scratch folder");
        std::abort();
    }
    return pattern;
}

}  // namespace

FuzzEngine& FuzzEngine::instance() {
    static FuzzEngine fuzzEngine;
    return fuzzEngine;
}

FuzzEngine::FuzzEngine() : scratchDir_(makeScratchDir()) {
    engine::EngineOptions options;
    options.resourceDir = scratchDir_;
    options.writableDir = scratchDir_ + "/writable";
    options.designSize = {1136, 640};
    options.headless = true;
    options.mute = true;
    options.echoLog = false;
    engine_ = std::make_unique<engine::Engine>(options, varnok_test::FakeBackend::make);
    engine_->director().runWithScene(engine::Scene::create());
}

FuzzEngine::~FuzzEngine() {
    engine_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(scratchDir_, ignored);
}

std::string FuzzEngine::scratchPath(const std::string& fileName) const {
    return scratchDir_ + "/" + fileName;
}

std::string FuzzEngine::writeScratch(const std::string& fileName, const std::string& bytes) const {
    const std::string path = scratchPath(fileName);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    fuzzCheck(static_cast<bool>(out), "the scratch file could not be written");
    return path;
}

}  // namespace varnok_fuzz

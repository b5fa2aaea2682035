// One headless engine on the recording backend for a whole fuzzing process, with a scratch
// folder for the files a target has to hand to code that only reads from disk.
#pragma once

#include <memory>
#include <string>

#include "engine/Engine.h"

namespace varnok_fuzz {

class FuzzEngine {
public:
    // libFuzzer calls a free function once per input, so the engine has to outlive every
    // call; it is built on first use and goes at process exit.
    static FuzzEngine& instance();

    FuzzEngine(const FuzzEngine&) = delete;
    FuzzEngine& operator=(const FuzzEngine&) = delete;
    ~FuzzEngine();

    engine::Engine& engine() { return *engine_; }
    // Called at the end of every input: lines kept from earlier inputs look like a leak to
    // libFuzzer, which then scans the whole heap after each one.
    void forgetLog() { engine_->log().clear(); }
    // Absolute path of `fileName` in the scratch folder.
    std::string scratchPath(const std::string& fileName) const;
    // Replaces the file with exactly these bytes; returns its absolute path.
    std::string writeScratch(const std::string& fileName, const std::string& bytes) const;

private:
    FuzzEngine();

    std::string scratchDir_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace varnok_fuzz

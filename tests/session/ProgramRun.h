// Starts the desktop program headless, as a test script would, in a folder of its own, and
// keeps what it printed. A run that outlives its time limit is killed and says so.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

struct ProgramResult {
    int exitCode = -1;  // -1 when it did not exit by itself
    bool timedOut = false;
    std::string out;
    std::string err;

    // For failure messages: the status and the last lines of each stream.
    std::string describe() const;
};

class ProgramRun {
public:
    // Runs `program args...` with `workDir` as its current folder (relative dump and shot
    // names land there), on SDL's dummy video and audio drivers and its software renderer
    // whatever the caller's environment says, so it never opens a window or a sound card.
    // `environment` changes that further: "NAME=value" sets, a bare "NAME" removes.
    static ProgramResult run(const std::string& program, const std::vector<std::string>& args,
                             const std::filesystem::path& workDir,
                             std::chrono::seconds limit = std::chrono::seconds(120),
                             const std::vector<std::string>& environment = {});
};

// The start-up probe, run in a fresh process: the desktop program's headless start, up to
// the frame in which the home screen has built its buttons.
#pragma once

namespace varnok_bench {

class HeadlessGame;

class StartUpProbe {
public:
    // `spawnedAt` is the parent's monotonic clock just before it started this process.
    // Prints: ready_s (spawn to buttons), engine_s (spawn to a running engine),
    // main_wait_s (main thread waiting for the loader), loading_work_s (frames in which a
    // sheet arrived), longest_frame_s, frames, sheets (interface sheets in the texture
    // cache). Returns the exit status.
    static int run(double spawnedAt, bool deterministicLoads);

private:
    static int interfaceSheetsCached(HeadlessGame& game);
};

}  // namespace varnok_bench

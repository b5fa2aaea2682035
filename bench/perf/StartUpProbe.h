// The start-up probe, run in a fresh process: the desktop program's headless start, up to
// the frame in which the home screen has built its buttons.
#pragma once

namespace varnok_bench {

class HeadlessGame;

class StartUpProbe {
public:
    // `spawnedAt` is the parent's monotonic clock just before it started this process.
    // Prints: ready_s (spawn to buttons), engine_s (spawn to a running engine), launched_s
    // (spawn to the end of the launch hook: the engine's own start, up to the moment the
    // first sheet is asked for and the chain of sheet loads is all that is left),
    // main_wait_s (main thread waiting for the loader), loading_work_s (frames in which a
    // sheet arrived), longest_frame_s, frames, sheets (interface sheets in the texture
    // cache). Returns the exit status.
    static int run(double spawnedAt, bool deterministicLoads);
    // The yardstick, in a fresh process of its own: the same seven sheet pictures decoded
    // one after another by libpng's row reader, as plainly as a program can (each
    // file straight into RGBA, all kept, as the engine keeps them). Prints decode_s.
    static int decodeSheets();

private:
    static int interfaceSheetsCached(HeadlessGame& game);
};

}  // namespace varnok_bench

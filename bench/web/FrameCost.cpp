// `frame_cost`: the seeded bot's game, headless and muted, for a number of logic frames, each
// drawn too with --draw. The same source is built for x86-64 and, with Emscripten, for node;
// scripts/bench-web runs both in turn and takes the CPU time of each from outside, so the two
// are timed alike (the start-up cancels out between a short and a long run).
//   frame_cost ASSETS DATA_DIR FRAMES [--draw]
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "app/GameSession.h"
#include "automation/SessionAutomation.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: frame_cost ASSETS DATA_DIR FRAMES [--draw]\n");
        return 2;
    }
    const bool draw = argc > 4 && std::string(argv[4]) == "--draw";
    app::SessionOptions options;
    options.assetsDir = argv[1];
    options.dataDir = argv[2];
    options.frames = std::atol(argv[3]);
    options.seed = 7;
    options.headless = true;
    options.mute = true;
    options.autoplay = app::AutoplayMode::Perfect;
    app::GameSession::Program program;
    // Headless sessions draw only what a picture asks for; a player's frame is drawn.
    if (draw) program.afterFrame = [](engine::Engine& engine) { engine.draw(); };
    try {
        return automation::SessionAutomation::makeSession(options, std::move(program))->run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "frame_cost: %s\n", e.what());
        return 1;
    }
}

// The one way the game starts, whichever program runs it (the phone's entry, the desktop
// program, the monkey run, the benchmarks, the tests), so that a seeded run is the same game
// everywhere: the engine on its backend, the host-call service, the process-wide game state
// (kept, or a clean slate where the program asks for one), then the native start routine and
// the launch. The program runs the frames.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/Engine.h"

namespace app {

class GameBoot {
public:
    // Whatever a program installs beside the engine (stand-ins, their panels on the overlay):
    // held by the boot, and let go while the engine still stands.
    using HostPieces = std::shared_ptr<void>;

    struct Options {
        engine::EngineOptions engine;
        // Makes the backend from the options the engine hands it, once the last game of
        // the process has closed its own and the application has stated its surface
        // attributes (a backend made any earlier could open SDL under the closing one).
        // Null: the SDL backend the engine's options describe.
        engine::BackendFactory makeBackend;
        // The native start routine runs as the engine is built, as the host glue runs it;
        // off, the engine has no application until someone sets one (screen tests).
        bool nativeStart = true;
        // Puts the host-call service in place once the engine stands (real JNI, or stand-ins
        // registered into the engine's table) and returns what it made for that, which the
        // boot keeps. Null keeps the engine's empty table.
        std::function<HostPieces(engine::Engine&)> installHostCalls;
        // Seeds both random sources; without it they are left as they are.
        std::optional<uint32_t> seed;
        // The game's process-wide objects (the advert count, the dialogs' flags, the session
        // data) as a fresh process has them, at the boot and again at the end: for programs
        // that boot many games in one process, each on its own data folder (test fixtures,
        // the monkey, the benchmarks). Off, they live for the whole process, as on a phone,
        // where an activity can end and start again in one process.
        bool freshGameState = true;
    };

    // The engine, the host calls and the seed (and the reset, when asked), in that order.
    explicit GameBoot(Options options);
    // The program's pieces go, then the engine; with a fresh game state asked for, the state is
    // reset again, so nothing of this game leaks into the next one booted in the process.
    ~GameBoot();
    GameBoot(const GameBoot&) = delete;
    GameBoot& operator=(const GameBoot&) = delete;

    engine::Engine& engine() { return *engine_; }

    // The engine's launch hook (after the native start routine, when the boot was told not
    // to run it). Throws std::runtime_error when the launch hook refuses.
    void launch();

    // The lifecycle hooks for the backend's app events; true when the app must end.
    bool handle(engine::AppEvent event);

    // The process-wide game objects as a fresh process has them: the session data read
    // again from the store, the fight's globals cleared, the random sources seeded.
    static void resetGameState(std::optional<uint32_t> seed);

private:
    std::unique_ptr<engine::Engine> engine_;
    HostPieces hostPieces_;
    bool freshGameState_;
};

}  // namespace app

// One session of the game, whichever program runs it: the boot, the game launched into it,
// and the frame loop (paced at 60 logical frames a second with a window, as fast as possible
// headless) with the lifecycle events, and at fixed points of each frame the driver a test
// program plugs in (a script, a bot, a recorder).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameBoot.h"
#include "app/SessionDriver.h"
#include "app/SessionOptions.h"
#include "engine/Engine.h"

namespace app {

class GameSession {
public:
    // The choices of the program that runs the session (the desktop program, the phone's
    // entry, a test); everything here is optional.
    struct Program {
        // Puts the host-call service in place (see GameBoot::Options); null keeps the
        // engine's empty table.
        std::function<GameBoot::HostPieces(engine::Engine&)> installHostCalls;
        // Runs once the launch hook has returned (the desktop's keys and warnings).
        std::function<void(engine::Engine&)> afterLaunch;
        // Runs after every logic frame.
        std::function<void(engine::Engine&)> afterFrame;
        // Asked when the window goes to the background; true when it has asked the game to
        // pause first (the desktop's fight), so the background waits for the next frame.
        std::function<bool(engine::Engine&)> pauseBeforeBackground;
        // Asked before every frame; true ends the session there (the desktop's quit key).
        std::function<bool()> quitRequested;
        // Runs when the session ends normally (the desktop keeps its window's placement).
        std::function<void(engine::Engine&)> atEnd;
        // A window that loses the focus goes to the background (the desktop's choice; a phone
        // loses it under its notification shade and must play on).
        bool backgroundWhenUnfocused = false;
        // Where the window opens (the desktop's last placement); empty: the usual place.
        std::optional<engine::WindowPlacement> windowPlacement;
        // The game's process-wide objects live for the whole process, as on a phone: a
        // second session in this process goes on with the advert count, the dialogs' flags
        // and the session data of the first. Off, each session starts them afresh.
        bool processWideState = false;
        // Full screen at the display's size, the picture stretched to it exactly.
        bool fillDisplay = false;
        // Refuse a window on a video driver that shows nothing.
        bool requireDisplay = false;
        // The debug lines go to the log whatever the options say (a phone's log keeps every
        // line; a terminal shows them with --verbose only).
        bool debugLogAlways = false;
        // Without an assets folder the names are looked up inside the application package;
        // otherwise in `defaultAssetsDir`.
        bool assetsInPackage = false;
        std::string defaultAssetsDir;
        std::string defaultDataDir;
    };

    // Throws engine::ResourceError for a missing or wrong assets folder, engine::NoDisplayError
    // when a display is required and there is none. The driver, if any, is made beforehand
    // from the same options (it may have given them the seed its script names).
    GameSession(SessionOptions options, Program program,
                std::unique_ptr<SessionDriver> driver = nullptr);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Runs until the window closes, the driver ends it, or the frame limit. Returns the
    // process exit status.
    int run();

    // The same session driven from outside, one turn at a time (a browser calls the page once
    // per displayed frame and must never be blocked): begin() launches, each turn() pumps the
    // events and runs the whole logic frames the clock owes (none, one, or a few to catch up)
    // and draws when it ran any, false once the session has ended; end() closes it. What they
    // throw is what run() throws.
    void begin();
    bool turn();
    void end();

    engine::Engine& engine() { return *engine_; }
    // Logic frames run so far.
    long frame() const { return frames_; }
    const SessionOptions& options() const { return options_; }

    // Background, foreground or low memory, as the backend or a driver brings them; the
    // driver hears of each one on its way to the game.
    void applyAppEvent(engine::AppEvent event);

private:
    bool beforeFrame();  // false: stop
    void afterFrame();
    void step();
    void runHeadless();
    void runPaced();
    int pacedTurn();  // logic frames run
    bool frameLimitReached() const;
    void finish();
    void tellDriverOfFailure();
    void applyWindowEvent(engine::AppEvent event);

    SessionOptions options_;
    Program program_;
    std::unique_ptr<GameBoot> boot_;
    engine::Engine* engine_ = nullptr;       // boot_'s
    std::unique_ptr<SessionDriver> driver_;  // goes before the engine
    long frames_ = 0;
    bool quit_ = false;
    bool backgroundAfterFrame_ = false;
    // The paced loop's clock, kept between turns.
    bool clockStarted_ = false;
    double last_ = 0;
    double accumulator_ = 0;
    std::vector<engine::AppEvent> appEvents_;
};

}  // namespace app

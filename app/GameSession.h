// One session of the game, whoever hosts it: the boot, the game launched into it, and the
// frame loop (paced at 60 logical frames a second with a window, as fast as possible
// headless) with the lifecycle events, and between frames the services test hosts plug in:
// the script, the autoplay bot, the picture series and scene dumps.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/GameBoot.h"
#include "app/SessionOptions.h"
#include "engine/Engine.h"

namespace app {

class AutoplayBot;
class ScriptRunner;
class SessionRecorder;

class GameSession {
public:
    // What the host brings to the session; everything here is optional.
    struct Host {
        // The host-call service (see GameBoot::Options); null keeps the engine's empty table.
        std::function<GameBoot::HostPieces(engine::Engine&)> installHost;
        // Runs once the launch hook has returned (the desktop's keys and warnings).
        std::function<void(engine::Engine&)> afterLaunch;
        // Runs before a host answer from a script reaches the game (the desktop's video
        // goes away, as the host's own would).
        std::function<void(const std::string& answer)> beforeHostAnswer;
        // Runs after every logic frame (the desktop's window icon, once its sheet is in).
        std::function<void(engine::Engine&)> afterFrame;
        // Asked when the window goes to the background; true when it has asked the game to
        // pause first (the desktop's fight), so the background waits for the next frame.
        std::function<bool(engine::Engine&)> pauseBeforeBackground;
        // Asked before every frame; true ends the session there (the desktop's quit key).
        std::function<bool()> quitRequested;
        // Runs when the session ends normally (the desktop keeps its window's placement).
        std::function<void(engine::Engine&)> atEnd;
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

    // Throws engine::ResourceError for a missing or wrong assets folder, a picture-series
    // folder that cannot be made or a recording that cannot be written, ScriptError for a
    // bad script (before anything opens), engine::NoDisplayError when a display is required and
    // there is none.
    GameSession(SessionOptions options, Host host);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Runs until the window closes, the script quits or ends (headless), or the frame limit.
    // Returns the process exit status.
    int run();

    engine::Engine& engine() { return *engine_; }
    const std::string& scriptName() const { return options_.script; }
    long frame() const { return frames_; }

    // Script services.
    std::optional<engine::Vec2> findNodeCentre(const std::string& frameOrText);
    void saveShot(const std::string& path);
    void dump(const std::string& path);
    // What the host's native callback of that name does: "videoComplete" or "gameOver".
    void deliverHostAnswer(const std::string& name);
    // Background, foreground or low memory, as the backend or a script brings them.
    void applyAppEvent(engine::AppEvent event);

private:
    bool beforeFrame();  // false: stop
    void afterFrame();
    void step();
    void runHeadless();
    void runPaced();
    bool frameLimitReached() const;
    void finish();
    void saveRecording();
    void applyWindowEvent(engine::AppEvent event);

    SessionOptions options_;
    Host host_;
    std::unique_ptr<GameBoot> boot_;
    engine::Engine* engine_ = nullptr;  // boot_'s
    std::unique_ptr<ScriptRunner> script_;
    std::unique_ptr<AutoplayBot> bot_;
    std::unique_ptr<SessionRecorder> recorder_;
    long frames_ = 0;
    bool quit_ = false;
    bool backgroundAfterFrame_ = false;
};

}  // namespace app

// One run of the desktop program: the engine, the game launched into it, and the frame
// loop — paced at 60 logical frames per second in a window, as fast as possible headless —
// with the script, the autoplay bot and the picture series hooked in between frames.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/GameBoot.h"
#include "desktop/CommandLine.h"
#include "engine/Engine.h"

namespace desktop {

class AutoplayBot;
class DesktopHost;
class ScriptRunner;
class SessionRecorder;

class DesktopSession {
public:
    // What a host other than the desktop program (the phone's entry) changes.
    struct Hosting {
        // Null: the desktop stand-ins for the host application.
        std::function<void(engine::Engine&)> installHost;
        // Full screen at the display's size, the picture stretched to it exactly.
        bool fillDisplay = false;
        // Without --assets, asset names are looked up inside the application package.
        bool assetsInPackage = false;
    };

    explicit DesktopSession(const Options& options);
    DesktopSession(const Options& options, Hosting hosting);
    ~DesktopSession();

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
    void deliverHostCallback(const std::string& name);
    // Background, foreground or low memory, as the platform or a script brings them.
    void applyAppEvent(engine::AppEvent event);

private:
    void launch();
    bool beforeFrame();  // false: stop
    void afterFrame();
    void step();
    void runHeadless();
    void runWindowed();
    bool frameLimitReached() const;
    void refuseDamagedSounds() const;
    void finish();
    void saveRecording();
    void showIconOnce();
    void saveWindowPlacement();

    Options options_;
    std::unique_ptr<GameBoot> boot_;
    engine::Engine* engine_ = nullptr;  // boot_'s
    std::unique_ptr<DesktopHost> host_;
    std::unique_ptr<ScriptRunner> script_;
    std::unique_ptr<AutoplayBot> bot_;
    std::unique_ptr<SessionRecorder> recorder_;
    long frames_ = 0;
    bool windowed_ = false;  // a desktop window, not a phone's screen
    bool iconShown_ = false;
    bool quit_ = false;
};

}  // namespace desktop

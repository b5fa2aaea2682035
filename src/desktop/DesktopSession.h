// The desktop program's session: the game's own session with the desktop's choices in it,
// the stand-ins for the host application, the keys, a window that keeps the picture's shape
// (or the refusal of a display that shows nothing) and the damaged-sound warnings.
#pragma once

#include <memory>

#include "app/GameSession.h"
#include "desktop/CommandLine.h"

namespace desktop {

class StandIns;

class DesktopSession {
public:
    // Throws engine::NoDisplayError (saying that --headless runs without one) when a window
    // is asked for and there is no display, and what app::GameSession and
    // automation::SessionAutomation throw.
    explicit DesktopSession(const Options& options);
    ~DesktopSession();

    // The process exit status.
    int run() { return session_->run(); }

private:
    app::GameSession::Program desktopProgram(const Options& options);
    static void warnOfDamagedSounds(engine::Engine& engine);

    StandIns* standIns_ = nullptr;  // the boot's
    bool quitAsked_ = false;        // the quit key
    std::unique_ptr<app::GameSession> session_;
};

}  // namespace desktop

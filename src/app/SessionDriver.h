// What drives a session from outside the game (a script, a bot, a recorder, a picture
// series): the session calls it at fixed points of its frame loop, so a driver sees every
// frame at the same place whether the frames are paced or run as fast as they can.
#pragma once

#include "engine/backend/Backend.h"

namespace app {

class GameSession;

class SessionDriver {
public:
    virtual ~SessionDriver() = default;

    // The session's engine stands and is this process's own (a game refused because another
    // runs never gets here), before the launch: what the driver writes starts here, so a
    // refused start touches none of the running game's files.
    virtual void started(GameSession&) {}
    // Before each frame, while the frame's input still waits in the queue; false ends the
    // session there.
    virtual bool beforeFrame(GameSession& session) = 0;
    // Just before the engine steps a frame: its input is what the engine now takes.
    virtual void beforeUpdate(GameSession&) {}
    // After each logic frame, with the frame counted.
    virtual void afterFrame(GameSession&) {}
    // A lifecycle event on its way to the game, from the window or from a driver.
    virtual void appEvent(GameSession&, engine::AppEvent) {}
    // True while the driver says where a headless run ends (a script that runs); without
    // one, a headless run with no frame limit ends after ten seconds of play.
    virtual bool endsHeadlessRun() const { return false; }
    // The session ended normally, before the program's own end.
    virtual void finish(GameSession&) {}
    // The session failed with an exception, which goes on to the caller.
    virtual void failed(GameSession&) {}
};

}  // namespace app

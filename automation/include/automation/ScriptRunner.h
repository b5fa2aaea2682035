// Plays a Script against a running session, one step before each frame, so the same script
// works headless (frames as fast as possible) and in a window (frames at 60 per second).
#pragma once

#include <cstddef>

#include "automation/Script.h"

namespace app {

class GameSession;

class ScriptRunner {
public:
    enum class State { Running, Finished, Quit };

    explicit ScriptRunner(Script script) : script_(std::move(script)) {}

    // Runs commands until one needs frames to pass. Throws ScriptError naming the line of a
    // command that cannot be carried out (tapnode with no such node).
    State beforeFrame(GameSession& session);

    static constexpr long kSettleLimit = 600;

private:
    // Returns true when the command is complete and the next one may run in this turn.
    bool execute(const ScriptCommand& c, GameSession& session);

    Script script_;
    size_t next_ = 0;
    long waitLeft_ = 0;
    long settled_ = -1;  // frames spent in the current settle, -1 when none
    // After an `at`, the touches and keys that follow go into that one frame.
    bool sameFrame_ = false;
};

}  // namespace app

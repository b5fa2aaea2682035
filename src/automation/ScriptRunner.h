// Plays a Script against a running session, one step before each frame, so the same script
// works headless (frames as fast as possible) and in a window (frames at 60 per second).
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "automation/Script.h"

namespace app {
class GameSession;
}  // namespace app

namespace automation {

class ScriptRunner {
public:
    enum class State { Running, Finished, Quit };
    // Told of a host answer ("videoComplete" or "gameOver") before the game takes it, with
    // the frames the session has run.
    using HostAnswerSeen = std::function<void(long frame, const std::string& answer)>;

    // `scriptName` is the file the errors name.
    ScriptRunner(Script script, std::string scriptName, HostAnswerSeen answerSeen = {})
        : script_(std::move(script)),
          scriptName_(std::move(scriptName)),
          answerSeen_(std::move(answerSeen)) {}

    // Runs commands until one needs frames to pass. Throws ScriptError naming the line of a
    // command that cannot be carried out (tapnode with no such node).
    State beforeFrame(app::GameSession& session);

    static constexpr long kSettleLimit = 600;

private:
    // Returns true when the command is complete and the next one may run in this turn.
    bool execute(const ScriptCommand& c, app::GameSession& session);
    std::string where(const ScriptCommand& c) const;

    Script script_;
    std::string scriptName_;
    HostAnswerSeen answerSeen_;
    size_t next_ = 0;
    long waitLeft_ = 0;
    long settled_ = -1;  // frames spent in the current settle, -1 when none
    // After an `at`, the touches and keys that follow go into that one frame.
    bool sameFrame_ = false;
};

}  // namespace automation

// Carrying out script commands.
#include "app/ScriptRunner.h"

#include "app/GameSession.h"
#include "engine/base/Log.h"
#include "engine/base/ResourceError.h"
#include "engine/cache/ResourceErrorReason.h"
#include "engine/input/EventDispatcher.h"

namespace app {

using Kind = ScriptCommand::Kind;

// Commands that need no frames run back to back in one call, so a dump, a shot and a tap in a row
// all see the same frame's state.
ScriptRunner::State ScriptRunner::beforeFrame(GameSession& session) {
    if (waitLeft_ > 0) {
        --waitLeft_;
        return State::Running;
    }
    while (next_ < script_.commands().size()) {
        const ScriptCommand& c = script_.commands()[next_];
        if (c.kind == Kind::Quit) {
            next_ = script_.commands().size();
            // Moving to the end first means a further call would report Finished, not Quit again.
            return State::Quit;
        }
        // An unfinished command leaves next_ where it is, so the same command is tried again
        // before the next frame.
        if (!execute(c, session)) return State::Running;
        ++next_;
        if (waitLeft_ > 0) {
            // The frame about to run counts as the first one waited. `wait 3` leaves 2 here, the
            // next two calls use those up, and the fourth call runs the next command; `wait 0`
            // goes straight on.
            --waitLeft_;
            return State::Running;
        }
    }
    return State::Finished;
}

// Only a settle still waiting returns false. A throw leaves next_ on the failing command and ends
// the run through GameSession::run.
bool ScriptRunner::execute(const ScriptCommand& c, GameSession& session) {
    auto& events = session.engine().events();
    switch (c.kind) {
    case Kind::Wait:
        waitLeft_ = c.frames;
        return true;
    case Kind::Settle:
        if (settled_ < 0) settled_ = 0;
        // Tested before the limit, so a session already idle with no input queued costs no frame.
        if (session.engine().isIdle() && !events.hasPending()) {
            settled_ = -1;
            return true;
        }
        // Reached on the 601st check, after 600 frames have passed; the script goes on rather than
        // failing.
        if (settled_ >= kSettleLimit) {
            engine::log("script line %d: still loading or changing screens after %ld frames; going on",
                        c.line, kSettleLimit);
            settled_ = -1;
            return true;
        }
        ++settled_;
        return false;
    case Kind::Tap:
        events.injectTap(c.point);
        waitLeft_ = 1;  // the touch is dispatched at the start of the next frame
        return true;
    case Kind::Press:
        // Press and release share touch id 0, so waits between them hold the same touch down.
        events.injectTouchBegan(0, c.point);
        waitLeft_ = 1;
        return true;
    case Kind::Release:
        events.injectTouchEnded(0, c.point);
        waitLeft_ = 1;
        return true;
    case Kind::TapNode: {
        const auto centre = session.findNodeCentre(c.text);
        if (!centre) {
            throw ScriptError(session.scriptName() + ":" + std::to_string(c.line) +
                              ": no visible node shows \"" + c.text + "\"");
        }
        events.injectTap(*centre);
        waitLeft_ = 1;
        return true;
    }
    case Kind::Shot:
        try {
            session.saveShot(c.text);
        } catch (const engine::ResourceError& error) {
            // The line that asked for it, so a long script's failure is found at once.
            throw engine::ResourceError(c.text, session.scriptName() + ":" + std::to_string(c.line) + " shot",
                                        engine::resourceErrorReason(error));
        }
        return true;
    case Kind::Dump:
        session.dump(c.text);
        return true;
    case Kind::Host:
        session.deliverHostAnswer(c.text);
        return true;
    case Kind::Background:
        session.engine().enterBackground();
        return true;
    case Kind::Foreground:
        session.engine().enterForeground();
        return true;
    case Kind::LowMemory:
        session.engine().lowMemory();
        return true;
    // beforeFrame handles Quit before it calls execute; this case completes the switch.
    case Kind::Quit:
        return true;
    }
    return true;
}

}  // namespace app

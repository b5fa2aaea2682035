// Carrying out script commands.
#include "automation/ScriptRunner.h"

#include "app/GameSession.h"
#include "automation/SceneCapture.h"
#include "engine/base/Log.h"
#include "engine/base/ResourceError.h"
#include "engine/cache/ResourceErrorReason.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/NodeFinder.h"
#include "platform/AppManager.h"

namespace automation {
namespace {

using Kind = ScriptCommand::Kind;

// Through the native callback the host application calls, so that a script's answer takes
// the path a phone's answer takes. Called on the main thread between two frames, it reaches
// the game at once: before the next frame's posted tasks, touches and actions, in the frame
// the script's `at` or `wait` names, as the recording wrote it down.
void answerAsTheHost(const std::string& name) {
    if (name == "videoComplete")
        Java_com_app_manager_AndroidManager_videoComplete(nullptr, nullptr);
    if (name == "gameOver") Java_com_app_manager_AndroidManager_gameOver(nullptr, nullptr);
}

}  // namespace

std::string ScriptRunner::where(const ScriptCommand& c) const {
    return scriptName_ + ":" + std::to_string(c.line);
}

ScriptRunner::State ScriptRunner::beforeFrame(app::GameSession& session) {
    if (waitLeft_ > 0) {
        --waitLeft_;
        return State::Running;
    }
    while (next_ < script_.commands().size()) {
        const ScriptCommand& c = script_.commands()[next_];
        if (c.kind == Kind::Quit) {
            next_ = script_.commands().size();
            return State::Quit;
        }
        if (!execute(c, session)) return State::Running;
        ++next_;
        if (waitLeft_ > 0) {
            --waitLeft_;
            return State::Running;
        }
    }
    return State::Finished;
}

bool ScriptRunner::execute(const ScriptCommand& c, app::GameSession& session) {
    auto& events = session.engine().events();
    // Each touch takes a frame of its own, unless an `at` gathers them into one.
    const long touchFrames = sameFrame_ ? 0 : 1;
    switch (c.kind) {
    case Kind::Wait:
        sameFrame_ = false;
        waitLeft_ = c.frames;
        return true;
    case Kind::At:
        if (session.frame() > c.frames) {
            throw ScriptError(where(c) + ": frame " + std::to_string(c.frames) +
                              " has passed (this is frame " + std::to_string(session.frame()) +
                              ")");
        }
        if (session.frame() < c.frames) return false;
        sameFrame_ = true;
        return true;
    case Kind::Settle:
        sameFrame_ = false;
        if (settled_ < 0) settled_ = 0;
        if (session.engine().isIdle() && !events.hasPending()) {
            settled_ = -1;
            return true;
        }
        if (settled_ >= kSettleLimit) {
            engine::logWarning(
                "script line %d: still loading or changing screens after %ld frames; going on",
                c.line, kSettleLimit);
            settled_ = -1;
            return true;
        }
        ++settled_;
        return false;
    case Kind::Tap:
        sameFrame_ = false;
        events.injectTap(c.point);
        waitLeft_ = 1;  // the touch is dispatched at the start of the next frame
        return true;
    case Kind::Press:
        events.injectTouchBegan(c.finger, c.point);
        waitLeft_ = touchFrames;
        return true;
    case Kind::Move:
        events.injectTouchMoved(c.finger, c.point);
        waitLeft_ = touchFrames;
        return true;
    case Kind::Release:
        events.injectTouchEnded(c.finger, c.point);
        waitLeft_ = touchFrames;
        return true;
    case Kind::Key:
        events.injectKey(c.key);
        waitLeft_ = touchFrames;
        return true;
    case Kind::TapNode: {
        sameFrame_ = false;
        const auto centre = engine::NodeFinder::centreOf(
            engine::NodeFinder::topmostShowing(session.engine().director(), c.text));
        if (!centre) throw ScriptError(where(c) + ": no visible node shows \"" + c.text + "\"");
        events.injectTap(*centre);
        waitLeft_ = 1;
        return true;
    }
    case Kind::Shot: try { SceneCapture::saveShot(session.engine(), c.text);
        } catch (const engine::ResourceError& error) {
            // The line that asked for it, so a long script's failure is found at once.
            throw engine::ResourceError(c.text, where(c) + " shot",
                                        engine::resourceErrorReason(error));
        }
        return true;
    case Kind::Dump: try { SceneCapture::dump(session.engine(), c.text);
        } catch (const engine::ResourceError& error) {
            throw engine::ResourceError(c.text, where(c) + " dump",
                                        engine::resourceErrorReason(error));
        }
        return true;
    case Kind::Host:
        if (answerSeen_) answerSeen_(session.frame(), c.text);
        answerAsTheHost(c.text);
        return true;
    case Kind::Background: session.applyAppEvent(engine::AppEvent::EnterBackground); return true;
    case Kind::Foreground: session.applyAppEvent(engine::AppEvent::EnterForeground); return true;
    case Kind::LowMemory: session.applyAppEvent(engine::AppEvent::LowMemory); return true;
    case Kind::Quit: return true;
    }
    return true;
}

}  // namespace automation

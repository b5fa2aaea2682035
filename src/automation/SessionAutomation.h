// What drives one session without a person, as its options ask: the script (read and checked
// before anything opens), the recorder, the autoplay bot, the picture series, and the last
// frame's picture and scene tree.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/GameSession.h"
#include "app/SessionDriver.h"
#include "app/SessionOptions.h"

namespace automation {

class AutoplayBot;
class ScriptRunner;
class SessionRecorder;

class SessionAutomation : public app::SessionDriver {
public:
    // Told of a script's host answer before the game takes it (the desktop's video goes away,
    // as the host application's own would).
    using HostAnswerHook = std::function<void(const std::string& answer)>;

    // Reads the script and gives `options` the seed they make the run need (the script's, or
    // a new one for a recording). Throws ScriptError for a bad script.
    SessionAutomation(app::SessionOptions& options, HostAnswerHook beforeHostAnswer = {});
    ~SessionAutomation() override;

    // The session the options ask for, driven as they ask. Throws what SessionAutomation and
    // app::GameSession throw.
    static std::unique_ptr<app::GameSession> makeSession(app::SessionOptions options,
                                                         app::GameSession::Program program,
                                                         HostAnswerHook beforeHostAnswer = {});

    // Opens the recording and the picture folder once the engine is the session's own.
    // Throws engine::ResourceError for one that cannot be written.
    void started(app::GameSession& session) override;
    bool beforeFrame(app::GameSession& session) override;
    void beforeUpdate(app::GameSession& session) override;
    void afterFrame(app::GameSession& session) override;
    void appEvent(app::GameSession& session, engine::AppEvent event) override;
    bool endsHeadlessRun() const override { return script_ != nullptr; }
    void finish(app::GameSession& session) override;
    void failed(app::GameSession& session) override;

private:
    void saveRecording(long frame);

    app::SessionOptions options_;
    HostAnswerHook beforeHostAnswer_;
    std::unique_ptr<ScriptRunner> script_;
    std::unique_ptr<AutoplayBot> bot_;
    std::unique_ptr<SessionRecorder> recorder_;
};

}  // namespace automation

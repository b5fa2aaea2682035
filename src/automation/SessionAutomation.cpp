// The drivers a session's options ask for, at their places in its frame loop.
#include "automation/SessionAutomation.h"

#include <cstdio>
#include <filesystem>
#include <random>

#include "automation/AutoplayBot.h"
#include "automation/SceneCapture.h"
#include "automation/ScriptRunner.h"
#include "automation/SessionRecorder.h"
#include "engine/Engine.h"
#include "engine/base/ResourceError.h"

namespace automation {
namespace {

void makeScreenshotDir(const std::string& dir) {
    std::error_code error;
    if (std::filesystem::exists(dir, error) && !std::filesystem::is_directory(dir, error))
        throw engine::ResourceError(dir, "--screenshot-dir", "this is a file, not a folder");
    std::filesystem::create_directories(dir, error);
    if (error)
        throw engine::ResourceError(dir, "--screenshot-dir",
                                    "the folder cannot be made: " + error.message());
}

}  // namespace

SessionAutomation::SessionAutomation(app::SessionOptions& options, HostAnswerHook beforeHostAnswer)
    : beforeHostAnswer_(std::move(beforeHostAnswer)) {
    // A bad line is refused before any window opens.
    if (!options.script.empty()) {
        Script script = Script::load(options.script);
        if (!options.seed) options.seed = script.seed();
        auto answerSeen = [this](long frame, const std::string& answer) {
            if (recorder_) recorder_->hostCallback(frame, answer);
            if (beforeHostAnswer_) beforeHostAnswer_(answer);
        };
        script_ = std::make_unique<ScriptRunner>(std::move(script), options.script,
                                                 std::move(answerSeen));
    }
    // A run without a seed gets one, so that its recording can name it.
    if (!options.record.empty() && !options.seed) options.seed = std::random_device{}();
    if (options.autoplay != app::AutoplayMode::Off)
        bot_ = std::make_unique<AutoplayBot>(options.autoplay,
                                             options.seed.value_or(std::random_device{}()));
    options_ = options;
}

SessionAutomation::~SessionAutomation() = default;

std::unique_ptr<app::GameSession> SessionAutomation::makeSession(app::SessionOptions options,
                                                                 app::GameSession::Program program,
                                                                 HostAnswerHook beforeHostAnswer) {
    auto automation = std::make_unique<SessionAutomation>(options, std::move(beforeHostAnswer));
    return std::make_unique<app::GameSession>(std::move(options), std::move(program),
                                              std::move(automation));
}

// A second game refused while another runs must not replace that one's recording with its
// own first lines, nor make its folders.
void SessionAutomation::started(app::GameSession&) {
    if (!options_.record.empty())
        recorder_ = std::make_unique<SessionRecorder>(options_.record, *options_.seed);
    if (!options_.screenshotDir.empty()) makeScreenshotDir(options_.screenshotDir);
}

bool SessionAutomation::beforeFrame(app::GameSession& session) {
    if (script_) {
        switch (script_->beforeFrame(session)) {
        case ScriptRunner::State::Running: break;
        case ScriptRunner::State::Quit: return false;
        case ScriptRunner::State::Finished:
            script_.reset();
            if (options_.headless && !options_.frames) return false;
            break;
        }
    }
    if (bot_) bot_->beforeFrame(session.engine());
    return true;
}

// Input waits in the queue while frames are stopped (the game is away); it is written down in
// the frame that hands it to the game, once, as the replay must hand it over.
void SessionAutomation::beforeUpdate(app::GameSession& session) {
    if (recorder_ && session.engine().director().isAnimating())
        recorder_->frameInput(session.frame(), session.engine().events());
}

void SessionAutomation::afterFrame(app::GameSession& session) {
    const long frame = session.frame();
    if (options_.screenshotEvery > 0 && frame % options_.screenshotEvery == 0) {
        char name[32];
        std::snprintf(name, sizeof name, "frame-%06ld.png", frame);
        SceneCapture::saveShot(session.engine(),
                               (std::filesystem::path(options_.screenshotDir) / name).string());
    }
}

void SessionAutomation::appEvent(app::GameSession& session, engine::AppEvent event) {
    if (recorder_) recorder_->appEvent(session.frame(), event);
}

void SessionAutomation::finish(app::GameSession& session) {
    if (!options_.shot.empty()) SceneCapture::saveShot(session.engine(), options_.shot);
    if (!options_.dump.empty()) SceneCapture::dump(session.engine(), options_.dump);
    if (bot_) std::printf("%s\n", bot_->summary(session.frame()).c_str());
    if (recorder_) saveRecording(session.frame());
}

// A run that fails is the one most worth replaying.
void SessionAutomation::failed(app::GameSession& session) {
    if (recorder_) saveRecording(session.frame());
}

void SessionAutomation::saveRecording(long frame) {
    const std::string line = recorder_->finish(frame);
    recorder_.reset();
    std::fprintf(stderr, "varnok: %s\n", line.c_str());
}

}  // namespace automation

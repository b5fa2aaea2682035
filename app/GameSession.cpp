// The session's frame loop and the services scripts use.
#include "app/GameSession.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>

#include "automation/AutoplayBot.h"
#include "engine/scene/NodeFinder.h"
#include "automation/ScriptRunner.h"
#include "automation/SessionRecorder.h"
#include "engine/base/Log.h"
#include "engine/base/ResourceError.h"
#include "engine/debug/SceneDump.h"
#include "engine/scene/Node.h"
#include "platform/AppManager.h"

namespace app {
namespace {

// Turns the options into a booted engine with its script, recorder and bot, then drives frames
// until something asks to stop. Both loops go through beforeFrame, which can end the run, and
// step, which records the input, updates the engine and counts the frame. Script and bot act in
// beforeFrame, so what they inject is queued by the time step records it. The frame counter is the
// shared clock for limits, picture names and recordings. A normal end passes through finish,
// whereas an exception in the loop saves the recording and travels on to the caller.
engine::EngineOptions engineOptions(const SessionOptions& o, const GameSession::Host& host) {
    engine::EngineOptions e;
    e.fillDisplay = host.fillDisplay;
    e.resourceDir = o.assetsDir;
    e.writableDir = o.dataDir;
    e.headless = o.headless;
    e.mute = o.mute;
    // A recording or its replay must find each sheet loaded at the same frame as the other.
    e.deterministicLoads = o.headless || !o.record.empty() || !o.script.empty();
    e.echoDebugLog = o.verbose || host.debugLogAlways;
    if (!o.headless && !host.fillDisplay) e.windowPlacement = host.windowPlacement;
    e.requireDisplay = !o.headless && host.requireDisplay;
    return e;
}

void makeScreenshotDir(const std::string& dir) {
    std::error_code error;
    if (std::filesystem::exists(dir, error) && !std::filesystem::is_directory(dir, error))
        throw engine::ResourceError(dir, "--screenshot-dir", "this is a file, not a folder");
    // Parent folders are made as well, and a folder that already exists is no error.
    std::filesystem::create_directories(dir, error);
    if (error) throw engine::ResourceError(dir, "--screenshot-dir", "the folder cannot be made: " + error.message());
}

// A missing res/ or fonts/ would otherwise surface as the first asset the launch happens to
// ask for, which says nothing of the folder being the wrong one. A folder with no sounds/ is
// every sound missing: each is named and stays silent, and the game plays on.
void requireResourceFolder(const std::string& dir) {
    if (!std::filesystem::is_directory(dir)) throw engine::ResourceError(dir, "--assets", "no such folder");
    std::string missing;
    for (const char* sub : {"res", "fonts"}) {
        if (!std::filesystem::is_directory(std::filesystem::path(dir) / sub))
            missing += std::string(missing.empty() ? "" : ", ") + sub + "/";
    }
    if (!missing.empty()) throw engine::ResourceError(dir, "--assets", "not a resource folder (it has no " + missing + ")");
}

}  // namespace

GameSession::GameSession(SessionOptions options, Host host) : options_(std::move(options)), host_(std::move(host)) {
    const bool packaged = host_.assetsInPackage && options_.assetsDir.empty();
    if (options_.assetsDir.empty() && !packaged) options_.assetsDir = host_.defaultAssetsDir;
    if (options_.dataDir.empty()) options_.dataDir = host_.defaultDataDir;
    if (!packaged) requireResourceFolder(options_.assetsDir);
    // A bad line is refused before any window opens.
    if (!options_.script.empty()) {
        Script script = Script::load(options_.script);
        if (!options_.seed) options_.seed = script.seed();
        script_ = std::make_unique<ScriptRunner>(std::move(script));
    }
    if (!options_.record.empty()) {
        // A run without a seed gets one, so that its recording can name it.
        if (!options_.seed) options_.seed = std::random_device{}();
        recorder_ = std::make_unique<SessionRecorder>(options_.record, *options_.seed);
    }
    GameBoot::Options boot;
    boot.engine = engineOptions(options_, host_);
    boot.installHost = std::move(host_.installHost);
    boot.seed = options_.seed;
    boot.freshGameState = !host_.processWideState;
    boot_ = std::make_unique<GameBoot>(std::move(boot));
    engine_ = &boot_->engine();
    if (!options_.screenshotDir.empty()) makeScreenshotDir(options_.screenshotDir);
    if (options_.autoplay != AutoplayMode::Off) {
        bot_ = std::make_unique<AutoplayBot>(options_.autoplay, options_.seed.value_or(std::random_device{}()));
    }
}

// Defined here because the unique_ptr members need the complete bot, script and recorder types,
// which the header only declares.
GameSession::~GameSession() = default;

int GameSession::run() {
    try {
        boot_->launch();
        if (host_.afterLaunch) host_.afterLaunch(*engine_);
        if (options_.headless) {
            runHeadless();
        } else {
            runPaced();
        }
    } catch (...) {
        // A run that fails is the one most worth replaying.
        if (recorder_) {
            // A failure to save is logged and swallowed, so that the rethrow below still carries
            // the error that ended the run.
            try {
                saveRecording();
            } catch (const std::exception& e) {
                engine::logError("%s", e.what());
            }
        }
        throw;
    }
    finish();
    return 0;
}

bool GameSession::frameLimitReached() const {
    // An explicit limit settles the matter for any kind of run, and a limit of 0 stops before the
    // first frame.
    if (options_.frames) return frames_ >= *options_.frames;
    // A headless run needs an end: the script's, or ten seconds of play.
    return options_.headless && !script_ && frames_ >= 600;
}

bool GameSession::beforeFrame() {
    if (quit_ || frameLimitReached() || (host_.quitRequested && host_.quitRequested())) return false;
    if (script_) {
        switch (script_->beforeFrame(*this)) {
        case ScriptRunner::State::Running:
            break;
        case ScriptRunner::State::Quit:
            return false;
        case ScriptRunner::State::Finished:
            script_.reset();
            if (options_.headless && !options_.frames) return false;
            break;
        }
    }
    if (bot_) bot_->beforeFrame(*engine_);
    return true;
}

void GameSession::afterFrame() {
    // Counted first, so pictures are numbered from 1: with a series of every 10 frames the first
    // is frame-000010.png.
    ++frames_;
    if (host_.afterFrame) host_.afterFrame(*engine_);
    if (options_.screenshotEvery > 0 && frames_ % options_.screenshotEvery == 0) {
        char name[32];
        std::snprintf(name, sizeof name, "frame-%06ld.png", frames_);
        saveShot((std::filesystem::path(options_.screenshotDir) / name).string());
    }
}

void GameSession::step() {
    // Input waits in the queue while frames are stopped (the game is away); it is written
    // down in the frame that hands it to the game, once, as the replay must hand it over.
    if (recorder_ && engine_->director().isAnimating()) recorder_->frameInput(frames_, engine_->events());
    engine_->update();
    afterFrame();
}

void GameSession::runHeadless() {
    while (beforeFrame()) step();
}

void GameSession::runPaced() {
    auto& backend = engine_->backend();
    const double interval = engine::Director::kFrameInterval;
    // Whole logic frames only: the accumulator keeps up with the clock, a long stall is
    // forgotten rather than replayed as a burst.
    constexpr int kMaxCatchUp = 5;
    double last = backend.now();
    double accumulator = 0;
    std::vector<engine::AppEvent> appEvents;
    while (!quit_) {
        appEvents.clear();
        backend.pumpEvents(engine_->events(), appEvents);
        for (auto e : appEvents) {
            if (e == engine::AppEvent::Quit) quit_ = true;
            else applyWindowEvent(e);
        }
        const double now = backend.now();
        accumulator += std::min(now - last, interval * kMaxCatchUp);
        last = now;
        int steps = 0;
        while (accumulator >= interval && !quit_) {
            if (!beforeFrame()) {
                quit_ = true;
                break;
            }
            step();
            accumulator -= interval;
            ++steps;
        }
        if (steps > 0) {
            engine_->draw();
            // The pause the host asked for is on screen now; the frames may stop.
            if (backgroundAfterFrame_) {
                backgroundAfterFrame_ = false;
                applyAppEvent(engine::AppEvent::EnterBackground);
            }
        } else {
            backend.sleep(std::max(0.0, interval - accumulator) * 0.9);
        }
    }
}

void GameSession::finish() {
    if (!options_.shot.empty()) saveShot(options_.shot);
    if (!options_.dump.empty()) dump(options_.dump);
    if (bot_) std::printf("%s\n", bot_->summary(frames_).c_str());
    if (recorder_) saveRecording();
    if (host_.atEnd) host_.atEnd(*engine_);
}

// Needs a recorder, which the callers check. It is released afterwards, so the recording is not
// finished twice, and the line goes to stderr, apart from the bot's summary on stdout.
void GameSession::saveRecording() {
    const std::string line = recorder_->finish(frames_);
    recorder_.reset();
    std::fprintf(stderr, "varnok: %s\n", line.c_str());
}

// The host may first pause what is playing (the desktop opens a fight's pause menu): the
// pause is a tap the next frame dispatches and draws, and the game goes to the background
// after that frame. Both reach the recording as they reach the game, so a replay, which
// takes the script's `background` as it stands, needs no host to agree.
void GameSession::applyWindowEvent(engine::AppEvent event) {
    if (event == engine::AppEvent::EnterBackground && host_.pauseBeforeBackground &&
        host_.pauseBeforeBackground(*engine_)) {
        backgroundAfterFrame_ = true;
        return;
    }
    if (event == engine::AppEvent::EnterForeground && backgroundAfterFrame_) {
        backgroundAfterFrame_ = false;  // back before the frames stopped
        return;
    }
    applyAppEvent(event);
}

void GameSession::applyAppEvent(engine::AppEvent event) {
    // Recorded ahead of its effect, under the number of the frame about to run.
    if (recorder_) recorder_->appEvent(frames_, event);
    boot_->handle(event);
}

std::optional<engine::Vec2> GameSession::findNodeCentre(const std::string& name) {
    return engine::NodeFinder::centreOf(engine::NodeFinder::topmostShowing(engine_->director(), name));
}

void GameSession::saveShot(const std::string& path) {
    engine_->draw();
    // The reason goes into the one error line the program ends with, not the log as well.
    std::string error;
    if (!engine_->saveScreenshot(path, error)) throw engine::ResourceError(path, "shot", error);
}

void GameSession::deliverHostAnswer(const std::string& name) {
    // The order is recorder, host hook, game. A name other than the two below is still recorded
    // and passed to the hook, but does nothing in the game.
    if (recorder_) recorder_->hostCallback(frames_, name);
    // What the native callbacks do when the host calls them; we are on the main thread.
    if (host_.beforeHostAnswer) host_.beforeHostAnswer(name);
    if (name == "videoComplete") AppManager::shared()->revivePlayer();
    if (name == "gameOver") AppManager::shared()->gameOver();
}

void GameSession::dump(const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << engine::SceneDump::dumpRunningScene(engine_->director(), 2) << '\n';
    // One check covers both a file that did not open and a write that failed, since either leaves
    // the stream in a failed state.
    if (!out) throw engine::ResourceError(path, "dump", "the file could not be written");
}

}  // namespace app

// The desktop program's frame loop and the services scripts use.
#include "desktop/DesktopSession.h"

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "desktop/AutoplayBot.h"
#include "engine/scene/NodeFinder.h"
#include "desktop/ScriptRunner.h"
#include "desktop/SessionRecorder.h"
#include "desktop/WindowIcon.h"
#include "desktop/WindowPlacementFile.h"
#include "desktop/host/DesktopHost.h"
#include "engine/backend/NoDisplayError.h"
#include "engine/base/ResourceError.h"
#include "engine/debug/SceneDump.h"
#include "engine/scene/Node.h"
#include "platform/AppManager.h"

namespace desktop {
namespace {

engine::EngineOptions engineOptions(const Options& o, bool fillDisplay) {
    engine::EngineOptions e;
    e.fillDisplay = fillDisplay;
    e.resourceDir = o.assetsDir;
    e.writableDir = o.dataDir;
    e.headless = o.headless;
    e.mute = o.mute;
    // A recording or its replay must find each sheet loaded at the same frame as the other.
    e.deterministicLoads = o.headless || !o.record.empty() || !o.script.empty();
    // The phone's log keeps every line; a desktop terminal shows the debug lines on request.
    e.echoDebugLog = o.verbose || fillDisplay;
    // The guard against a desktop window nobody sees; a phone's entry shows on whatever
    // display its activity gives it (the Java host test's is SDL's dummy one).
    e.requireDisplay = !o.headless && !fillDisplay;
    return e;
}

void makeScreenshotDir(const std::string& dir) {
    std::error_code error;
    if (std::filesystem::exists(dir, error) && !std::filesystem::is_directory(dir, error))
        throw engine::ResourceError(dir, "--screenshot-dir", "this is a file, not a folder");
    std::filesystem::create_directories(dir, error);
    if (error) throw engine::ResourceError(dir, "--screenshot-dir", "the folder cannot be made: " + error.message());
}

// A missing res/, fonts/ or sounds/ would otherwise surface as the first asset the launch
// happens to ask for, which says nothing of the folder being the wrong one.
void requireResourceFolder(const std::string& dir) {
    if (!std::filesystem::is_directory(dir)) throw engine::ResourceError(dir, "--assets", "no such folder");
    std::string missing;
    for (const char* sub : {"res", "fonts", "sounds"}) {
        if (!std::filesystem::is_directory(std::filesystem::path(dir) / sub)) missing += std::string(missing.empty() ? "" : ", ") + sub + "/";
    }
    if (!missing.empty()) throw engine::ResourceError(dir, "--assets", "not a resource folder (it has no " + missing + ")");
}

std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// What the environment says of the display, for the refusal's message.
std::string displayEnvironment() {
    if (!environmentValue("DISPLAY").empty()) return "DISPLAY=" + environmentValue("DISPLAY") + " cannot be opened";
    if (!environmentValue("WAYLAND_DISPLAY").empty()) return "WAYLAND_DISPLAY=" + environmentValue("WAYLAND_DISPLAY") + " cannot be opened";
    return "neither DISPLAY nor WAYLAND_DISPLAY is set";
}

// Refuses before SDL starts when no display is named at all, and keeps SDL from probing
// Wayland where no compositor is named: libwayland would print a warning of its own ahead
// of ours. A driver the caller names (SDL_VIDEODRIVER) is left to SDL.
void prepareWindowDisplay() {
    if (!environmentValue("SDL_VIDEODRIVER").empty()) return;
    if (environmentValue("DISPLAY").empty() && environmentValue("WAYLAND_DISPLAY").empty())
        throw engine::NoDisplayError("no display: " + displayEnvironment());
    if (environmentValue("WAYLAND_DISPLAY").empty()) setenv("SDL_VIDEODRIVER", "x11", 0);
}

}  // namespace

DesktopSession::DesktopSession(const Options& options) : DesktopSession(options, Hosting{}) {}

DesktopSession::DesktopSession(const Options& options, Hosting hosting) : options_(options) {
    const bool packaged = hosting.assetsInPackage && options_.assetsDir.empty();
    if (options_.assetsDir.empty() && !packaged) options_.assetsDir = VARNOK_DEFAULT_RESOURCES;
    if (options_.dataDir.empty()) options_.dataDir = CommandLine::defaultDataDir();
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
    const bool window = !options_.headless && !hosting.fillDisplay;
    windowed_ = window;
    GameBoot::Options boot;
    boot.engine = engineOptions(options_, hosting.fillDisplay);
    if (window) boot.engine.windowPlacement = WindowPlacementFile(options_.dataDir).load();
    boot.installHost = hosting.installHost ? std::move(hosting.installHost)
                                           : [this](engine::Engine& e) { host_ = std::make_unique<DesktopHost>(e); };
    boot.seed = options_.seed;
    try {
        if (window) prepareWindowDisplay();
        boot_ = std::make_unique<GameBoot>(std::move(boot));
    } catch (const engine::NoDisplayError& e) {
        const std::string what = e.what();
        const std::string why = what.find(" is set") == std::string::npos && what.find("cannot be opened") == std::string::npos
                                    ? "; " + displayEnvironment() : "";
        throw engine::NoDisplayError(what + why + "; --headless runs without one");
    }
    engine_ = &boot_->engine();
    if (!options_.screenshotDir.empty()) makeScreenshotDir(options_.screenshotDir);
    if (options_.autoplay != AutoplayMode::Off) {
        bot_ = std::make_unique<AutoplayBot>(options_.autoplay, options_.seed.value_or(std::random_device{}()));
    }
}

DesktopSession::~DesktopSession() = default;

int DesktopSession::run() {
    try {
        launch();
        if (options_.headless) {
            runHeadless();
        } else {
            runWindowed();
        }
    } catch (...) {
        // A run that fails is the one most worth replaying.
        if (recorder_) {
            try {
                saveRecording();
            } catch (const std::exception& e) {
                std::fprintf(stderr, "varnok: %s\n", e.what());
            }
        }
        throw;
    }
    finish();
    return 0;
}

bool DesktopSession::frameLimitReached() const {
    if (options_.frames) return frames_ >= *options_.frames;
    // A headless run needs an end: the script's, or ten seconds of play.
    return options_.headless && !script_ && frames_ >= 600;
}

bool DesktopSession::beforeFrame() {
    if (quit_ || frameLimitReached()) return false;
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

void DesktopSession::refuseDamagedSounds() const {
    // The game itself plays on without a sound it cannot use; the desktop program treats
    // one found by the launch's check as a damaged installation and says which file. Later
    // failures only silence that sound: stopping in mid-game would lose the run.
    const auto& unusable = engine_->audio().unusableFiles();
    if (!unusable.empty()) {
        throw engine::ResourceError(unusable.begin()->first, "audio", unusable.begin()->second);
    }
}

void DesktopSession::afterFrame() {
    ++frames_;
    if (windowed_ && !iconShown_) showIconOnce();
    if (options_.screenshotEvery > 0 && frames_ % options_.screenshotEvery == 0) {
        char name[32];
        std::snprintf(name, sizeof name, "frame-%06ld.png", frames_);
        saveShot((std::filesystem::path(options_.screenshotDir) / name).string());
    }
}

void DesktopSession::step() {
    if (recorder_) recorder_->frameInput(frames_, engine_->events());
    engine_->update();
    afterFrame();
}

void DesktopSession::runHeadless() {
    while (beforeFrame()) step();
}

void DesktopSession::runWindowed() {
    auto& platform = engine_->platform();
    const double interval = engine::Director::kFrameInterval;
    // Whole logic frames only: the accumulator keeps up with the clock, a long stall is
    // forgotten rather than replayed as a burst.
    constexpr int kMaxCatchUp = 5;
    double last = platform.now();
    double accumulator = 0;
    std::vector<engine::AppEvent> appEvents;
    while (!quit_) {
        appEvents.clear();
        platform.pumpEvents(engine_->events(), appEvents);
        for (auto e : appEvents) {
            if (e == engine::AppEvent::Quit) quit_ = true;
            else applyAppEvent(e);
        }
        const double now = platform.now();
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
        } else {
            platform.sleep(std::max(0.0, interval - accumulator) * 0.9);
        }
    }
}

void DesktopSession::launch() {
    boot_->launch();
    refuseDamagedSounds();
}

void DesktopSession::finish() {
    if (!options_.shot.empty()) saveShot(options_.shot);
    if (!options_.dump.empty()) dump(options_.dump);
    if (bot_) std::printf("%s\n", bot_->summary(frames_).c_str());
    if (recorder_) saveRecording();
    saveWindowPlacement();
}

// The icon's sheet comes with the home screen's; until its frame is known, each frame asks.
void DesktopSession::showIconOnce() {
    const auto icon = WindowIcon::fromFrame(*engine_, WindowIcon::kFrame);
    if (!icon) return;
    engine_->platform().setWindowIcon(*icon);
    iconShown_ = true;
}

void DesktopSession::saveWindowPlacement() {
    if (!windowed_) return;
    if (const auto placement = engine_->platform().windowPlacement()) WindowPlacementFile(options_.dataDir).save(*placement);
}

void DesktopSession::saveRecording() {
    const std::string line = recorder_->finish(frames_);
    recorder_.reset();
    std::fprintf(stderr, "varnok: %s\n", line.c_str());
}

void DesktopSession::applyAppEvent(engine::AppEvent event) {
    if (recorder_) recorder_->appEvent(frames_, event);
    boot_->handle(event);
}

std::optional<engine::Vec2> DesktopSession::findNodeCentre(const std::string& name) {
    return engine::NodeFinder::centreOf(engine::NodeFinder::topmostShowing(engine_->director(), name));
}

void DesktopSession::saveShot(const std::string& path) {
    engine_->draw();
    if (!engine_->saveScreenshot(path)) {
        throw engine::ResourceError(path, "shot", "the picture could not be written (the log above says why)");
    }
}

void DesktopSession::deliverHostCallback(const std::string& name) {
    if (recorder_) recorder_->hostCallback(frames_, name);
    // What the native callbacks do when the host calls them; we are on the main thread.
    // The host calls them when its video has ended, so the desktop's video goes too.
    if (name == "videoComplete" || name == "gameOver") host_->dismissVideo();
    if (name == "videoComplete") AppManager::shared()->revivePlayer();
    if (name == "gameOver") AppManager::shared()->gameOver();
}

void DesktopSession::dump(const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << engine::SceneDump::dumpRunningScene(engine_->director(), 2) << '\n';
    if (!out) throw engine::ResourceError(path, "dump", "the file could not be written");
}

}  // namespace desktop

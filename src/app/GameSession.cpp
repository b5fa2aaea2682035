// The session's frame loop.
#include "app/GameSession.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/base/ResourceError.h"

namespace app {
namespace {

engine::EngineOptions engineOptions(const SessionOptions& o, const GameSession::Program& program) {
    engine::EngineOptions e;
    e.fillDisplay = program.fillDisplay;
    e.resourceDir = o.assetsDir;
    e.writableDir = o.dataDir;
    e.headless = o.headless;
    e.mute = o.mute;
    // A recording or its replay must find each sheet loaded at the same frame as the other.
    e.deterministicLoads = o.headless || !o.record.empty() || !o.script.empty();
    e.echoDebugLog = o.verbose || program.debugLogAlways;
    if (!o.headless && !program.fillDisplay) e.windowPlacement = program.windowPlacement;
    e.requireDisplay = !o.headless && program.requireDisplay;
    e.backgroundWhenUnfocused = program.backgroundWhenUnfocused;
    return e;
}

// A missing res/ or fonts/ would otherwise surface as the first asset the launch happens to
// ask for, which says nothing of the folder being the wrong one. A folder with no sounds/ is
// every sound missing: each is named and stays silent, and the game plays on.
void requireResourceFolder(const std::string& dir) {
    if (!std::filesystem::is_directory(dir))
        throw engine::ResourceError(dir, "--assets", "no such folder");
    std::string missing;
    for (const char* sub : {"res", "fonts"}) {
        if (!std::filesystem::is_directory(std::filesystem::path(dir) / sub))
            missing += std::string(missing.empty() ? "" : ", ") + sub + "/";
    }
    if (!missing.empty())
        throw engine::ResourceError(dir, "--assets",
                                    "not a resource folder (it has no " + missing + ")");
}

}  // namespace

GameSession::GameSession(SessionOptions options, Program program,
                         std::unique_ptr<SessionDriver> driver)
    : options_(std::move(options)), program_(std::move(program)) {
    const bool packaged = program_.assetsInPackage && options_.assetsDir.empty();
    if (options_.assetsDir.empty() && !packaged) options_.assetsDir = program_.defaultAssetsDir;
    if (options_.dataDir.empty()) options_.dataDir = program_.defaultDataDir;
    if (!packaged) requireResourceFolder(options_.assetsDir);
    GameBoot::Options boot;
    boot.engine = engineOptions(options_, program_);
    boot.installHostCalls = std::move(program_.installHostCalls);
    boot.seed = options_.seed;
    boot.freshGameState = !program_.processWideState;
    boot_ = std::make_unique<GameBoot>(std::move(boot));
    engine_ = &boot_->engine();
    driver_ = std::move(driver);
}

GameSession::~GameSession() = default;

int GameSession::run() {
    begin();
    try {
        if (options_.headless) {
            runHeadless();
        } else {
            runPaced();
        }
    } catch (...) {
        tellDriverOfFailure();
        throw;
    }
    end();
    return 0;
}

void GameSession::begin() {
    try {
        if (driver_) driver_->started(*this);
        boot_->launch();
        if (program_.afterLaunch) program_.afterLaunch(*engine_);
    } catch (...) {
        tellDriverOfFailure();
        throw;
    }
}

bool GameSession::turn() {
    try {
        pacedTurn();
    } catch (...) {
        tellDriverOfFailure();
        throw;
    }
    return !quit_;
}

void GameSession::end() { finish(); }

bool GameSession::frameLimitReached() const {
    if (options_.frames) return frames_ >= *options_.frames;
    // A headless run needs an end: the driver's (a script), or ten seconds of play.
    return options_.headless && !(driver_ && driver_->endsHeadlessRun()) && frames_ >= 600;
}

bool GameSession::beforeFrame() {
    if (quit_ || frameLimitReached() || (program_.quitRequested && program_.quitRequested()))
        return false;
    return !driver_ || driver_->beforeFrame(*this);
}

void GameSession::afterFrame() {
    ++frames_;
    if (program_.afterFrame) program_.afterFrame(*engine_);
    if (driver_) driver_->afterFrame(*this);
}

void GameSession::step() {
    if (driver_) driver_->beforeUpdate(*this);
    engine_->update();
    afterFrame();
}

void GameSession::runHeadless() {
    while (beforeFrame()) step();
}

void GameSession::runPaced() {
    while (!quit_) {
        if (pacedTurn() == 0)
            engine_->backend().sleep(
                std::max(0.0, engine::Director::kFrameInterval - accumulator_) * 0.9);
    }
}

int GameSession::pacedTurn() {
    auto& backend = engine_->backend();
    const double interval = engine::Director::kFrameInterval;
    // Whole logic frames only: the accumulator keeps up with the clock, a long stall is
    // forgotten rather than replayed as a burst.
    constexpr int kMaxCatchUp = 5;
    if (!clockStarted_) {
        last_ = backend.now();
        clockStarted_ = true;
    }
    appEvents_.clear();
    backend.pumpEvents(engine_->events(), appEvents_);
    for (auto e : appEvents_) {
        if (e == engine::AppEvent::Quit)
            quit_ = true;
        else
            applyWindowEvent(e);
    }
    const double now = backend.now();
    accumulator_ += std::min(now - last_, interval * kMaxCatchUp);
    last_ = now;
    int steps = 0;
    while (accumulator_ >= interval && !quit_) {
        if (!beforeFrame()) {
            quit_ = true;
            break;
        }
        step();
        accumulator_ -= interval;
        ++steps;
    }
    if (steps > 0) {
        engine_->draw();
        // The pause the program asked for is on screen now; the frames may stop.
        if (backgroundAfterFrame_) {
            backgroundAfterFrame_ = false;
            applyAppEvent(engine::AppEvent::EnterBackground);
        }
    }
    return steps;
}

void GameSession::finish() {
    if (driver_) driver_->finish(*this);
    if (program_.atEnd) program_.atEnd(*engine_);
}

// What the driver does with a failed run (a recorder keeps it: a run that fails is the one
// most worth replaying) must not take the place of the failure itself.
void GameSession::tellDriverOfFailure() {
    if (!driver_) return;
    try {
        driver_->failed(*this);
    } catch (const std::exception& e) {
        engine::logError("%s", e.what());
    }
}

// The program may first pause what is playing (the desktop opens a fight's pause menu): the
// pause is a tap the next frame dispatches and draws, and the game goes to the background
// after that frame. Both reach the recording as they reach the game, so a replay, which
// takes the script's `background` as it stands, needs no program to agree.
void GameSession::applyWindowEvent(engine::AppEvent event) {
    if (event == engine::AppEvent::EnterBackground && program_.pauseBeforeBackground &&
        program_.pauseBeforeBackground(*engine_)) {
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
    if (driver_) driver_->appEvent(*this, event);
    boot_->handle(event);
}

}  // namespace app

// The monkey's main loop.
#include "monkey/MonkeyRun.h"

#include <cstdio>

#include "ScratchDir.h"

#include "app/ScreenProbe.h"
#include "desktop/standins/StandIns.h"
#include "engine/Engine.h"
#include "game/PlayScene.h"
#include "game/SessionData.h"
#include "game/Ultils.h"
#include "monkey/EventStream.h"
#include "monkey/HostReplies.h"
#include "monkey/InvariantChecker.h"
#include "platform/AppManager.h"

namespace monkey {
namespace {

// Tests see every audio request; a run of millions of events must not keep them all.
constexpr long kForgetAudioEvery = 1000;

engine::EngineOptions engineOptions(const MonkeyOptions& options, const std::string& writable) {
    engine::EngineOptions e;
    e.resourceDir =
        options.resources.empty() ? std::string(VARNOK_DEFAULT_RESOURCES) : options.resources;
    e.writableDir = writable;
    e.headless = true;
    e.mute = true;
    e.deterministicLoads = true;  // the same seed, the same run
    e.echoLog = false;
    return e;
}

}  // namespace

// Builds the run in dependency order: the scratch folder and the random source come first, as
// initializers, then the boot, which yields the engine, then the stream and the checker that work
// on that engine.
MonkeyRun::MonkeyRun(const MonkeyOptions& options)
    : options_(options), folder_(std::make_unique<ScratchDir>("monkey")), random_(options.seed) {
    // The process-wide game state starts as a fresh install's, so that a seed replays the
    // same run however many runs came before it in this process.
    app::GameBoot::Options boot;
    boot.engine = engineOptions(options_, folder_->path().string());
    boot.installHostCalls = [this](engine::Engine& engine) {
        replies_ = std::make_unique<HostReplies>(random_);
        auto standIns = std::make_shared<desktop::StandIns>(engine, replies_->reports());
        // A plain pointer: ownership goes to the boot through the shared pointer returned below.
        host_ = standIns.get();
        return app::GameBoot::HostPieces(standIns);
    };
    boot.seed = options_.seed;
    boot_ = std::make_unique<app::GameBoot>(std::move(boot));
    engine_ = &boot_->engine();
    stream_ = std::make_unique<EventStream>(*engine_, random_, *replies_, options_.fromChallenge);
    boot_->launch();
    checker_ = std::make_unique<InvariantChecker>(*engine_);
}

// The stream and the checker were built on the boot's engine, so they go before it.
MonkeyRun::~MonkeyRun() {
    // The boot lets the stand-ins go (their nodes and table entries) while the engine
    // still stands.
    stream_.reset();
    checker_.reset();
    boot_.reset();
}

// Each event delivers the host replies that are due, draws a plan, records it, steps its frames
// and then checks the event as a whole. Events count from 1, and a plan of zero frames still gets
// the check after the event.
std::optional<MonkeyRun::Failure> MonkeyRun::run() {
    for (long event = 1; event <= options_.events; ++event) {
        replies_->deliverDue(event);
        const EventStream::Plan plan = stream_->next();
        // Recorded before the frames run, so the event that breaks a rule is the last entry in
        // `recent_`.
        remember(event,
                 plan.what + (plan.frames ? ", " + std::to_string(plan.frames) + " frames" : ""));
        std::optional<Violation> broken = stepFrames(plan.frames, plan.botPlays);
        // A violation found in a frame is kept; the check after the event runs only when every
        // frame passed.
        if (!broken) broken = checker_->afterEvent(event);
        // Set before the failure return, so the summary counts the failing event too.
        eventsRun_ = event;
        if (broken) {
            failed_ = true;
            return Failure{*broken, event, engine_->director().getFrameCount()};
        }
        noteProgress();
        if (event % kForgetAudioEvery == 0) engine_->audio().clearRequests();
    }
    return std::nullopt;
}

// Stops at the first broken frame and leaves the rest of the plan unrun. That frame is already
// counted in `framesRun_`.
std::optional<Violation> MonkeyRun::stepFrames(long frames, bool botPlays) {
    for (long i = 0; i < frames; ++i) {
        stream_->beforeFrame(botPlays);
        engine_->update();
        ++framesRun_;
        if (auto broken = checker_->afterFrame()) return broken;
    }
    return std::nullopt;
}

void MonkeyRun::remember(long event, const std::string& what) {
    if (options_.trace) std::fprintf(stderr, "monkey: event %ld: %s\n", event, what.c_str());
    recent_.push_back(std::to_string(event) + ": " + what);
    // Keeps the newest 25: once event 26 is added, event 1 drops out and 2 to 26 remain.
    if (recent_.size() > kRecentEvents) recent_.pop_front();
}

// Samples the level once after each event that passed its checks, and does nothing while no fight
// is built.
void MonkeyRun::noteProgress() {
    if (const PlayScene* screen = app::ScreenProbe(engine_->director()).builtFight())
        deepestLevel_ = std::max(deepestLevel_, screen->level);
}

std::string MonkeyRun::summary() const {
    std::string screens;
    for (const auto& [screen, count] : checker_->census().visits()) {
        if (!screens.empty()) screens += ",";
        screens += std::string(app::ScreenProbe::words(screen)) + ":" + std::to_string(count);
    }
    // The violations figure is 0 or 1, since `run` ends at the first one.
    return "monkey: events=" + std::to_string(eventsRun_) +
           " seed=" + std::to_string(options_.seed) +
           " screens=" + (screens.empty() ? "none" : screens) +
           " frames=" + std::to_string(framesRun_) +
           " deepest=level:" + std::to_string(deepestLevel_) + " host=" + replies_->tally() +
           " strikeBatches=" + std::to_string(stream_->strikeBatches()) +
           " homeChecks=" + std::to_string(checker_->homeComparisons()) +
           " violations=" + (failed_ ? "1" : "0");
}

}  // namespace monkey

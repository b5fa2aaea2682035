// The benchmarks' game: the engine, the host stand-ins and the bot, built and torn down in
// the order the desktop program uses, with the process-wide game state reset afterwards so
// the next benchmark starts from a fresh process's state.
#include "HeadlessGame.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>

#include "app/GameApp.h"
#include "automation/AutoplayBot.h"
#include "desktop/standins/StandIns.h"
#include "engine/scene/Menu.h"
#include "game/PlayScene.h"
#include "game/ReviveDialog.h"
#include "game/RewardDialog.h"
#include "game/SessionData.h"
#include "game/SplashScene.h"
#include "game/Ultils.h"
#include "platform/AppManager.h"

namespace varnok_bench {

// Builds everything but starts nothing: launch() is a separate call, so a caller can reach the
// engine first. The folder is made in the initialiser list because its path goes into the engine
// options below.
HeadlessGame::HeadlessGame(HeadlessGameOptions options) : folder_("perf") {
    app::GameBoot::Options boot;
    engine::EngineOptions& engineOptions = boot.engine;
    engineOptions.resourceDir = VARNOK_RESOURCES_DIR;
    engineOptions.writableDir = folder_.path().string();
    engineOptions.headless = true;
    engineOptions.mute = true;
    engineOptions.echoLog = false;
    engineOptions.deterministicLoads = options.deterministicLoads;
    boot.makeBackend = std::move(options.makeBackend);
    if (options.desktopHost)
        boot.installHostCalls = [this](engine::Engine& engine) {
            // Ownership goes to the returned HostPieces; host_ is only a borrowed pointer, and
            // stays unset by this constructor when desktopHost is off.
            auto standIns = std::make_shared<desktop::StandIns>(engine);
            host_ = standIns.get();
            return app::GameBoot::HostPieces(standIns);
        };
    boot.seed = options.seed;
    boot_ = std::make_unique<app::GameBoot>(std::move(boot));
    // Borrowed from boot_, so it dangles once boot_ is reset.
    engine_ = &boot_->engine();
    // The bot gets the same seed as the game; `random` has no effect unless `autoplay` is set.
    if (options.autoplay)
        bot_ = std::make_unique<automation::AutoplayBot>(
            options.random ? app::AutoplayMode::Random : app::AutoplayMode::Perfect, options.seed);
}

HeadlessGame::~HeadlessGame() {
    // The bot goes first, while the engine it was driving still exists.
    bot_.reset();
    boot_.reset();
}

void HeadlessGame::launch() { boot_->launch(); }

// Looks only at the running scene's first child, which must be a SplashScene with a Menu as a
// direct child; no scene or an empty one gives false.
bool HeadlessGame::homeButtonsBuilt() const {
    engine::Scene* scene = engine_->director().getRunningScene();
    if (!scene || scene->getChildren().empty()) return false;
    auto* home = dynamic_cast<SplashScene*>(scene->getChildren().front().get());
    if (!home) return false;
    for (const auto& child : home->getChildren())
        if (dynamic_cast<engine::Menu*>(child.get())) return true;
    return false;
}

void HeadlessGame::frame(bool draw) {
    // Before the update, so that what the bot does can count in this same frame.
    if (bot_) bot_->beforeFrame(*engine_);
    engine_->update();
    // With `draw` false the game still advances one update, leaving drawing out of the cost.
    if (draw) engine_->draw();
}

}  // namespace varnok_bench

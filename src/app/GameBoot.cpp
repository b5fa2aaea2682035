// Start-up in the order every program shares.
#include "app/GameBoot.h"

#include <stdexcept>

#include "app/GameApp.h"
#include "app/VarnokMain.h"
#include "game/PlayScene.h"
#include "game/ReviveDialog.h"
#include "game/RewardDialog.h"
#include "game/SessionData.h"
#include "game/Ultils.h"
#include "platform/AppManager.h"

namespace app {

// Builds the engine first, then installs the host calls, which need it, and last settles the game
// state and the seed. launch() then makes sure an application exists and starts it, handle()
// forwards lifecycle events, and the destructor takes things down in reverse, resetting the state
// only once the engine is gone.
GameBoot::GameBoot(Options options) : freshGameState_(options.freshGameState) {
    options.engine.designSize = GameApp::kDesignSize;
    const std::function<void()> nativeStart =
        options.nativeStart ? varnokMain : std::function<void()>();
    engine_ = std::make_unique<engine::Engine>(options.engine, std::move(options.makeBackend),
                                               nativeStart);
    if (options.installHostCalls) hostPieces_ = options.installHostCalls(*engine_);
    if (freshGameState_) resetGameState(std::nullopt);
    if (options.seed) Ultils::seedRandom(*options.seed);
}

GameBoot::~GameBoot() {
    hostPieces_.reset();
    // The play screen goes with the engine's scenes and clears mPlayScene as it goes.
    engine_.reset();
    if (freshGameState_) resetGameState(std::nullopt);
}

void GameBoot::launch() {
    // Only needed when nothing has set an application yet, as after a boot with nativeStart off.
    if (!engine_->application()) varnokMain();
    if (!engine_->launch()) throw std::runtime_error("the game did not launch");
}

bool GameBoot::handle(engine::AppEvent event) {
    if (event == engine::AppEvent::EnterBackground) engine_->enterBackground();
    if (event == engine::AppEvent::EnterForeground) engine_->enterForeground();
    if (event == engine::AppEvent::LowMemory) engine_->lowMemory();
    // Quit is not passed to the engine; the caller has to end its own loop.
    return event == engine::AppEvent::Quit;
}

void GameBoot::resetGameState(std::optional<uint32_t> seed) {
    SessionData::destroyInstance();
    adsCount = 0;
    isRewardDialogClicked = false;
    isReviveDialogClicked = false;
    // Only forgets the scene; nothing is deleted here.
    mPlayScene = nullptr;
    // With nullopt the random sources keep their current state.
    if (seed) Ultils::seedRandom(*seed);
}

}  // namespace app

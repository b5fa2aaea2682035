// The native start routine.
#include "app/VarnokMain.h"

#include <memory>

#include "app/GameApp.h"
#include "engine/Engine.h"

namespace app {

void varnokMain() {
    // Logged before GameApp is constructed, so the line is written even if that construction
    // throws.
    engine::logTagged("main", "native start, creating the game application");
    engine::Engine::current().setApplication(std::make_unique<GameApp>());
}

}  // namespace app

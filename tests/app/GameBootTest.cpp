// The boot's ownership of what a host installs: kept for the whole game and let go while
// the engine still stands, whatever order the host keeps its own members in.
#include <gtest/gtest.h>

#include <memory>

#include "ScratchDir.h"
#include "app/GameBoot.h"
#include "engine/Engine.h"

namespace {

// Stands for a host's stand-ins: their destructor takes their methods out of the engine.
struct Installed {
    explicit Installed(bool& engineWasThere) : engineWasThere_(engineWasThere) {}
    ~Installed() { engineWasThere_ = engine::Engine::currentOrNull() != nullptr; }
    bool& engineWasThere_;
};

TEST(GameBootTest, WhatTheHostInstallsGoesBeforeTheEngine) {
    ScratchDir scratch("boot");
    bool engineWasThere = false;
    std::weak_ptr<Installed> watch;
    {
        app::GameBoot::Options options;
        options.engine.resourceDir = scratch.path().string();
        options.engine.writableDir = scratch.path().string();
        options.engine.echoLog = false;
        options.installHostCalls = [&](engine::Engine&) {
            auto installed = std::make_shared<Installed>(engineWasThere);
            watch = installed;
            return app::GameBoot::HostPieces(installed);
        };
        app::GameBoot boot(std::move(options));
        EXPECT_FALSE(watch.expired()) << "the boot keeps what the host installed";
    }
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(engineWasThere) << "it went after the engine";
}

}  // namespace

// The game on a headless, muted engine with a throwaway writable folder, as the desktop
// program runs it: optionally with the desktop host's stand-ins and the autoplay bot.
#pragma once

#include <memory>
#include <string>

#include "ScratchDir.h"
#include "app/GameBoot.h"
#include "engine/Engine.h"

namespace automation {
class AutoplayBot;
}  // namespace automation
namespace desktop {
class StandIns;
}  // namespace desktop

namespace varnok_bench {

struct HeadlessGameOptions {
    bool deterministicLoads = true;
    bool desktopHost = false;  // without it every host call does nothing, as with no host
    bool autoplay = false;     // the perfect bot, seeded
    bool random = false;       // the random bot instead: misses, deaths, give-ups, retries
    unsigned seed = 1;
    // Makes a backend of the caller's from the engine's options (null: the real SDL one,
    // headless).
    engine::BackendFactory makeBackend;
};

class HeadlessGame {
public:
    explicit HeadlessGame(HeadlessGameOptions options);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    engine::Engine& engine() { return *engine_; }

    // The native start routine and the launch hook: the home screen starts loading.
    void launch();
    // True once the home screen runs and has built its buttons (its sheets are all in).
    bool homeButtonsBuilt() const;
    // One logic frame, the bot looking at the screen first; drawn when asked.
    void frame(bool draw = false);
    // Logic frames until `done` holds, at most `limit`; false when it never did.
    template <class Done>
    bool frameUntil(Done done, long limit) {
        for (long i = 0; i < limit; ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }

private:
    ScratchDir folder_;
    std::unique_ptr<app::GameBoot> boot_;
    engine::Engine* engine_ = nullptr;   // boot_'s
    desktop::StandIns* host_ = nullptr;  // the boot's
    std::unique_ptr<automation::AutoplayBot> bot_;
};

}  // namespace varnok_bench

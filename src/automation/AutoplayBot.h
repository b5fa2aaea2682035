// A bot that plays the whole game the way a player would, by tapping: through the home and
// tutorial screens, opening each fight, tapping when the picker is over the best card (or at
// random), releasing combo strikes, choosing rewards, reviving or giving up, retrying after
// game over, and closing adverts.
#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "app/SessionOptions.h"
#include "engine/base/Geometry.h"

namespace app {
class ScreenProbe;
}
namespace engine {
class Engine;
class Node;
}  // namespace engine

class MainBar;
class PlayScene;

namespace automation {

class AutoplayBot {
public:
    AutoplayBot(app::AutoplayMode mode, uint32_t seed);

    // Looks at the screen before a frame and injects at most one tap.
    void beforeFrame(engine::Engine& engine);

    // "autoplay: challenges=N slain=N highestCombo=N revives=N frames=N"
    std::string summary(long frames) const;

    int challenges() const { return challenges_; }
    int slain() const { return slainBefore_ + slainThisRun_; }
    int highestCombo() const { return highestCombo_; }
    int revives() const { return revives_; }

private:
    void tap(engine::Engine& engine, engine::Vec2 p, int cooldown);
    bool tapShowing(engine::Engine& engine, const char* frameOrText, int cooldown);
    bool handleHostPanel(engine::Engine& engine, const app::ScreenProbe& probe);
    void playFight(engine::Engine& engine, const app::ScreenProbe& probe);
    // A tap on the fight itself, judging the card under the picker.
    void tapTheFight(engine::Engine& engine, const app::ScreenProbe& probe);
    bool handleBoards(engine::Engine& engine, const app::ScreenProbe& probe,
                      const PlayScene& scene);
    bool wantsToTap(const MainBar& bar);
    int chooseReward(const PlayScene& scene, const engine::Node& dialog) const;
    void track(const PlayScene& scene);

    app::AutoplayMode mode_;
    std::mt19937 rng_;
    int cooldown_ = 0;

    const PlayScene* run_ = nullptr;  // compared only, never followed
    int challenges_ = 0;
    int slainBefore_ = 0;
    int slainThisRun_ = 0;
    int highestCombo_ = 0;
    int revives_ = 0;
};

}  // namespace automation

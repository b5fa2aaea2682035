// A real play screen held in the busiest steady state of a fight: five player cards, ten
// enemy cards sliding, the picker at top speed, both health gauges sliding and three
// floating labels in the air, with no card timer left to spawn anything.
#pragma once

#include "engine/Engine.h"
#include "game/PlayScene.h"

namespace varnok_bench {

class BusyFight {
public:
    // Runs a new play screen on `engine` through its loading and run-in, opens the fight
    // and makes it busy. Throws std::runtime_error when the screen never gets there.
    explicit BusyFight(engine::Engine& engine);

    // Logic frames that stay steady this many frames after refresh(): no card runs out,
    // no label finishes, no gauge arrives.
    static constexpr int kSteadyFrames = 45;

    // Puts the fight back where a steady stretch starts: the enemy cards at their places,
    // new targets for the gauges and three new floating labels (this allocates).
    void refresh();

    PlayScene& screen() { return *screen_; }

private:
    void openFight();
    void fillBar();
    void dropFloatingLabels();

    engine::Engine& engine_;
    PlayScene* screen_ = nullptr;  // owned by the running scene
    bool gaugesHigh_ = false;
};

}  // namespace varnok_bench

// Memory over a long autoplay run, read from inside so that the minute marks fall on exact
// frames however fast the machine runs them.
#include "MemoryProbe.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>

#include "ChildProbe.h"
#include "HeadlessGame.h"
#include "ProcStatus.h"
#include "game/PlayScene.h"

namespace varnok_bench {

namespace {

constexpr long kFramesPerMinute = 3600;

}  // namespace

int MemoryProbe::run(long minutes, bool randomBot, int drawEvery) {
    try {
        HeadlessGameOptions options;
        options.desktopHost = true;
        options.autoplay = true;
        options.random = randomBot;
        HeadlessGame game(std::move(options));
        game.launch();
        int highestLevel = 0;
        for (long minute = 1; minute <= minutes; ++minute) {
            for (long i = 0; i < kFramesPerMinute; ++i) {
                // With drawEvery 10, frames 0, 10 and so on to 3590 are drawn, 360 a minute.
                // Testing for a positive value first also avoids a modulo by zero.
                game.frame(drawEvery > 0 && i % drawEvery == 0);
                engine::Scene* scene = game.engine().director().getRunningScene();
                // Screens come and go, so the level is sampled after every frame and its maximum
                // kept; it stays 0 if no play screen ever shows.
                if (scene && !scene->getChildren().empty())
                    if (auto* play = dynamic_cast<PlayScene*>(scene->getChildren().front().get()))
                        highestLevel = std::max(highestLevel, play->level);
            }
            ChildProbe::report("rss_minute_" + std::to_string(minute), ProcStatus::residentMb());
        }
        ChildProbe::report("peak", ProcStatus::peakResidentMb());
        ChildProbe::report("highest_level", highestLevel);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "memory probe: %s\n", error.what());
        return 1;
    }
}

}  // namespace varnok_bench

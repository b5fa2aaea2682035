// The monkey's events, from one seeded source so a run replays: taps anywhere, presses on
// the buttons and pictures on screen, held touches, trips to the background, host answers
// nobody asked for, stretches of skilled play, long waits, now and then a drawn frame.
#pragma once

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "desktop/AutoplayBot.h"
#include "engine/base/Geometry.h"

namespace engine {
class Engine;
class ImageButton;
}  // namespace engine

namespace monkey {

class HostReplies;

class EventStream {
public:
    // What an event did, and how many frames to step after it.
    struct Plan {
        std::string what;
        long frames = 0;
        bool botPlays = false;  // the skilled player looks at the screen before each frame
    };

    EventStream(engine::Engine& engine, std::mt19937& random, HostReplies& host);

    // Carries out the next event at once.
    Plan next();
    // Before each frame of a Plan with botPlays.
    void botTurn();

private:
    using Maker = Plan (EventStream::*)();
    // A player in a fight mostly taps; on the other screens mostly presses buttons.
    struct Kind {
        int weightInFight;
        int weightElsewhere;
        Maker make;
    };

    Plan tapAnywhere();
    Plan pressButton();
    Plan tapPicture();
    Plan holdOrLetGo();
    Plan goToBackground();
    Plan comeBack();
    Plan hostAnswerUnasked();
    Plan skilledPlay();
    Plan longWait();
    Plan drawFrame();
    Plan forgetFirstRun();

    bool inFight() const;
    engine::ImageButton* pickButton(const std::vector<engine::ImageButton*>& buttons);
    long smallWait();
    int roll(int lowest, int highest);
    engine::Vec2 anywhere();
    static std::string at(engine::Vec2 p);

    static const Kind kKinds[];

    engine::Engine& engine_;
    std::mt19937& random_;
    HostReplies& host_;
    desktop::AutoplayBot bot_;
    bool inBackground_ = false;
    int foregroundIn_ = 0;
    std::optional<engine::Vec2> held_;  // where the held finger is
};

}  // namespace monkey

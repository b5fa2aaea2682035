// The monkey's events, from one seeded source so a run replays: taps anywhere, presses on
// the buttons and pictures on screen, held touches, trips to the background, host answers
// nobody asked for, stretches of skilled play, long waits, now and then a drawn frame.
#pragma once

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "automation/AutoplayBot.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {
class Engine;
class ImageButton;
}  // namespace engine

class PlayScene;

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

    // `fromChallenge` above 1: each new run is led there before its first fight opens.
    EventStream(engine::Engine& engine, std::mt19937& random, HostReplies& host,
                int fromChallenge = 1);

    // Carries out the next event at once.
    Plan next();
    // Before each frame; `botPlays` as the frame's Plan says.
    void beforeFrame(bool botPlays);
    // Batches of fingers that hit the full combo gauge and the bar in one frame.
    long strikeBatches() const { return strikeBatches_; }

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
    Plan strikeWithTheBar();
    void leadNewRunToItsChallenge();

    engine::ImageButton* pickButton(const std::vector<engine::ImageButton*>& buttons);
    long smallWait();
    int roll(int lowest, int highest);
    engine::Vec2 anywhere();
    static std::string at(engine::Vec2 p);

    static const Kind kKinds[];

    engine::Engine& engine_;
    std::mt19937& random_;
    HostReplies& host_;
    automation::AutoplayBot bot_;
    bool inBackground_ = false;
    int foregroundIn_ = 0;
    std::optional<engine::Vec2> held_;  // where the held finger is
    int fromChallenge_ = 1;
    engine::WeakRef<PlayScene> ledRun_;  // the last run led to its challenge, or passed by
    long strikeBatches_ = 0;
};

}  // namespace monkey

// The rewarded video as the player would see it: a full-screen picture with a countdown
// and a skip button. Watched to the end it reports "watched", skipped it reports "not
// earned"; either report comes from a later frame's update or touch, never from inside
// the call that asked for the video, and only once. The brief form, a player's desktop,
// has no advert to show: a second's labelled moment, then "watched".
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Label.h"
#include "engine/scene/Node.h"

namespace desktop {

class RewardedVideoOverlay : public engine::Node {
public:
    static constexpr int kSeconds = 5;
    static constexpr int kFrames = kSeconds * 60;
    static constexpr int kBriefFrames = 60;
    static constexpr const char* kBriefTitle = "REVIVING";

    static engine::RefPtr<RewardedVideoOverlay> create(engine::Size screen,
                                                       std::function<void()> onWatched,
                                                       std::function<void()> onSkipped,
                                                       bool brief = false);

    void update(float dt) override;
    void skip();
    int framesShown() const { return frames_; }
    std::string className() const override { return "RewardedVideoOverlay"; }

private:
    RewardedVideoOverlay(engine::Size screen, std::function<void()> onWatched,
                         std::function<void()> onSkipped, bool brief);
    void buildVideo(engine::Size screen);
    void buildBrief(engine::Size screen);
    void finish(const std::function<void()>& report);
    void showCountdown();

    std::function<void()> onWatched_;
    std::function<void()> onSkipped_;
    engine::Label* countdown_ = nullptr;  // children, not owned
    engine::Node* progress_ = nullptr;
    float progressWidth_ = 0;
    int frames_ = 0;
    int length_ = kFrames;
    bool finished_ = false;
};

}  // namespace desktop

// The rewarded video's countdown, counted in frames so that headless runs and tests see
// the same five seconds as a window.
#include "desktop/standins/RewardedVideoOverlay.h"

#include <cstdio>

#include "desktop/standins/OverlayStyle.h"
#include "engine/scene/ColorRect.h"

namespace desktop {

// Runs a modal overlay for a fixed number of frames and then reports through one of two callbacks.
// The constructor builds either the full picture with its countdown or the brief notice, then asks
// for updates; update counts the frames. Running out of frames and pressing skip both end in
// finish, where a shared flag lets only the first of them report.
engine::RefPtr<RewardedVideoOverlay> RewardedVideoOverlay::create(engine::Size screen,
                                                                  std::function<void()> onWatched,
                                                                  std::function<void()> onSkipped,
                                                                  bool brief) {
    return engine::RefPtr<RewardedVideoOverlay>::adopt(
        new RewardedVideoOverlay(screen, std::move(onWatched), std::move(onSkipped), brief));
}

RewardedVideoOverlay::RewardedVideoOverlay(engine::Size screen, std::function<void()> onWatched,
                                           std::function<void()> onSkipped, bool brief)
    : onWatched_(std::move(onWatched)),
      onSkipped_(std::move(onSkipped)),
      length_(brief ? kBriefFrames : kFrames) {
    setContentSize(screen);
    if (brief) {
        buildBrief(screen);
    } else {
        buildVideo(screen);
        // Must follow buildVideo, which sets the label and bar this writes to. It fills in the
        // empty label before the first update, so the overlay starts at "reward in 5".
        showCountdown();
    }
    scheduleUpdate();
}

// No advert and nothing to skip: the player is told what the pause is and why.
void RewardedVideoOverlay::buildBrief(engine::Size screen) {
    // Partly transparent, unlike the full video's backdrop. This form sets neither countdown_ nor
    // progress_, so both stay null.
    addChild(OverlayStyle::modalMenu(screen, {8, 8, 12}, 200));
    auto title =
        OverlayStyle::label(kBriefTitle, OverlayStyle::kTitleFont, 60, OverlayStyle::kAccent);
    title->setPosition(screen.width / 2, screen.height / 2 + 30);
    addChild(title);
    auto note = OverlayStyle::label("no video on the desktop: the revive comes in a moment",
                                    OverlayStyle::kTextFont, 28);
    note->setPosition(screen.width / 2, screen.height / 2 - 40);
    addChild(note);
}

void RewardedVideoOverlay::buildVideo(engine::Size screen) {
    addChild(OverlayStyle::modalMenu(screen, {8, 8, 12}, 255));

    auto title =
        OverlayStyle::label("REWARDED VIDEO", OverlayStyle::kTitleFont, 60, OverlayStyle::kAccent);
    title->setPosition(screen.width / 2, screen.height / 2 + 120);
    addChild(title);
    auto note = OverlayStyle::label("watch to the end to revive (desktop stand-in)",
                                    OverlayStyle::kTextFont, 28);
    note->setPosition(screen.width / 2, screen.height / 2 + 50);
    addChild(note);

    auto countdown = OverlayStyle::label("", OverlayStyle::kTextFont, 40);
    countdown->setPosition(screen.width / 2, screen.height / 2 - 10);
    // A plain pointer, valid because the label stays a child of this node.
    countdown_ = countdown.get();
    addChild(countdown);

    progressWidth_ = screen.width * 0.5f;
    auto track = engine::ColorRect::create({60, 60, 70}, {progressWidth_, 12});
    // Track and bar start at the same left edge, half of the unused width in, so the growing bar
    // covers the track from the left.
    track->setPosition((screen.width - progressWidth_) / 2, screen.height / 2 - 60);
    addChild(track);
    auto bar = engine::ColorRect::create(OverlayStyle::kAccent, {progressWidth_, 12});
    bar->setPosition(track->getPosition());
    bar->setScaleX(0);
    progress_ = bar.get();
    addChild(bar);

    auto skipButton =
        OverlayStyle::textButton("SKIP", {160, 56}, [this](engine::ImageButton*) { skip(); });
    skipButton->setPosition(screen.width - 120, 60);
    addChild(engine::Menu::create({skipButton}));
}

// The time step is ignored: one call is one frame, however long it took.
void RewardedVideoOverlay::update(float) {
    if (finished_) return;
    ++frames_;
    // Null in the brief form, where showCountdown would have nothing to write to.
    if (countdown_) showCountdown();
    if (frames_ >= length_) finish(onWatched_);
}

void RewardedVideoOverlay::skip() { finish(onSkipped_); }

void RewardedVideoOverlay::showCountdown() {
    // Rounds up to whole seconds: frames 0 to 59 give 5, frame 60 gives (240 + 59) / 60 = 4, and 0
    // appears only at frame 300.
    const int secondsLeft = (kFrames - frames_ + 59) / 60;
    char text[32];
    std::snprintf(text, sizeof text, "reward in %d", secondsLeft);
    countdown_->setString(text);
    // Scaled from its left edge: the rectangle's anchor is its bottom-left corner.
    progress_->setScaleX(static_cast<float>(frames_) / kFrames);
}

// Takes the overlay off the screen before reporting, so the callback runs with it already gone
// from its parent. The flag is set first, so a skip or update arriving during the removal or the
// callback does nothing.
void RewardedVideoOverlay::finish(const std::function<void()>& report) {
    if (finished_) return;
    finished_ = true;
    engine::RefPtr<RewardedVideoOverlay> keep = engine::RefPtr<RewardedVideoOverlay>::retain(
        this);                            // the parent may hold the last reference
    std::function<void()> call = report;  // outlives this node's members if it goes
    removeFromParent();
    // Either callback may be empty; the overlay then just closes.
    if (call) call();
}

}  // namespace desktop

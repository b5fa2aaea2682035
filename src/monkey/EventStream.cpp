// Drawing and carrying out the monkey's events.
#include "monkey/EventStream.h"

#include <cstdio>
#include <vector>

#include "app/ScreenProbe.h"
#include "engine/Engine.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/ImageButton.h"
#include "engine/scene/NodeFinder.h"
#include "game/PlayScene.h"
#include "game/SessionData.h"
#include "monkey/HostReplies.h"
#include "monkey/NodeCensus.h"

using app::ScreenProbe;

namespace monkey {
namespace {

// Ids of the fingers: a tap uses the first ones (up to ten at once), the held finger its own.
constexpr int kFingers = 10;
constexpr int kHeldFinger = kFingers;
constexpr int kFirstRewardTag = 10;
constexpr int kLastRewardTag = 14;
constexpr const char* kQuitButton = "quit button.png";

engine::Vec2 centreOf(const engine::Node& node) { return *engine::NodeFinder::centreOf(&node); }

void collectPictures(engine::Node& node, std::vector<engine::Node*>& out) {
    for (const auto& child : node.getChildren()) {
        if (!child->shownFrameName().empty() && engine::NodeFinder::isShown(*child))
            out.push_back(child.get());
        collectPictures(*child, out);
    }
}

}  // namespace

const EventStream::Kind EventStream::kKinds[] = {
    {700, 250, &EventStream::tapAnywhere},   {60, 450, &EventStream::pressButton},
    {120, 120, &EventStream::tapPicture},    {40, 60, &EventStream::holdOrLetGo},
    {8, 10, &EventStream::goToBackground},   {20, 20, &EventStream::hostAnswerUnasked},
    {8, 6, &EventStream::skilledPlay},       {10, 12, &EventStream::longWait},
    {2, 2, &EventStream::drawFrame},         {0, 1, &EventStream::forgetFirstRun},
    {30, 0, &EventStream::strikeWithTheBar},
};

EventStream::EventStream(engine::Engine& engine, std::mt19937& random, HostReplies& host,
                         int fromChallenge)
    : engine_(engine),
      random_(random),
      host_(host),
      bot_(app::AutoplayMode::Perfect, static_cast<uint32_t>(random())),
      fromChallenge_(fromChallenge) {}

int EventStream::roll(int lowest, int highest) {
    return std::uniform_int_distribution<int>(lowest, highest)(random_);
}

engine::Vec2 EventStream::anywhere() {
    const engine::Size screen = engine_.director().getVisibleSize();
    return {static_cast<float>(roll(0, static_cast<int>(screen.width))),
            static_cast<float>(roll(0, static_cast<int>(screen.height)))};
}

std::string EventStream::at(engine::Vec2 p) {
    char text[48];
    std::snprintf(text, sizeof text, "(%.0f, %.0f)", p.x, p.y);
    return text;
}

long EventStream::smallWait() {
    const int r = roll(1, 100);
    if (r <= 20) return 0;
    if (r <= 50) return 1;
    if (r <= 80) return roll(2, 3);
    return roll(4, 12);
}

EventStream::Plan EventStream::next() {
    if (inBackground_ && --foregroundIn_ <= 0) return comeBack();
    const ScreenProbe probe(engine_.director());
    const bool fight = probe.builtFight() != nullptr;
    // A full gauge is where a strike and a bar touch can land in one batch: try it then.
    if (probe.isComboFull() && roll(1, 4) > 1) return strikeWithTheBar();
    auto weight = [fight](const Kind& kind) {
        return fight ? kind.weightInFight : kind.weightElsewhere;
    };
    int total = 0;
    for (const Kind& kind : kKinds) total += weight(kind);
    int r = roll(1, total);
    for (const Kind& kind : kKinds) {
        r -= weight(kind);
        if (r <= 0) return (this->*kind.make)();
    }
    return tapAnywhere();
}

void EventStream::beforeFrame(bool botPlays) {
    if (fromChallenge_ > 1) leadNewRunToItsChallenge();
    if (!botPlays) return;
    // The skilled player releases a full gauge at once; now and then a second finger
    // lands on the bar in the same frame, as in the fight's closing blows.
    const ScreenProbe probe(engine_.director());
    if (probe.phase() == ScreenProbe::Phase::Fighting && probe.isComboFull() && roll(1, 3) == 1) {
        strikeWithTheBar();
        return;
    }
    bot_.beforeFrame(engine_);
}

// In the run-in of challenge 1, the challenges up to the wanted one are won at once, each
// with a random reward, the way the reward board hands them over.
void EventStream::leadNewRunToItsChallenge() {
    PlayScene* screen = ScreenProbe(engine_.director()).builtFight();
    if (!screen || screen == ledRun_.get()) return;
    ledRun_ = engine::WeakRef<PlayScene>(screen);
    if (screen->level != 1 || !screen->isRunningIn) return;  // too late for this run
    for (int level = 1; level < fromChallenge_ - 1; ++level)
        screen->reward(roll(kFirstRewardTag, kLastRewardTag));
    // The run-ins of the skipped challenges would each open a fight: only the last one stays.
    screen->stopAllActions();
    screen->reward(roll(kFirstRewardTag, kLastRewardTag));
}

// Leaving a run is pressed a third as often as the other buttons, so that runs last long
// enough to reach deaths, revives, bosses and game overs.
engine::ImageButton* EventStream::pickButton(const std::vector<engine::ImageButton*>& buttons) {
    auto weight = [](const engine::ImageButton* b) {
        return b->shownFrameName() == kQuitButton ? 1 : 3;
    };
    int total = 0;
    for (const engine::ImageButton* b : buttons) total += weight(b);
    int r = roll(1, total);
    for (engine::ImageButton* b : buttons) {
        r -= weight(b);
        if (r <= 0) return b;
    }
    return buttons.back();
}

EventStream::Plan EventStream::tapAnywhere() {
    auto& events = engine_.events();
    const int fingers = roll(1, 10) <= 8 ? 1 : roll(2, kFingers);
    std::vector<engine::Vec2> points;
    for (int id = 0; id < fingers; ++id) {
        points.push_back(anywhere());
        events.injectTouchBegan(id, points.back());
    }
    for (int id = 0; id < fingers; ++id) events.injectTouchEnded(id, points[id]);
    std::string what = "tap " + at(points.front());
    if (fingers > 1) what += " with " + std::to_string(fingers) + " fingers";
    return {what, smallWait()};
}

// One finger on the combo gauge and the others anywhere, all down in the same frame, the
// gauge's finger at a random place in the batch.
EventStream::Plan EventStream::strikeWithTheBar() {
    const ScreenProbe probe(engine_.director());
    const std::optional<engine::Vec2> gauge = probe.comboGauge();
    if (!probe.builtFight() || !gauge) return tapAnywhere();
    const bool full = probe.isComboFull();
    strikeBatches_ += full;
    auto& events = engine_.events();
    const int fingers = roll(2, kFingers);
    const int onGauge = roll(0, fingers - 1);
    std::vector<engine::Vec2> points;
    for (int id = 0; id < fingers; ++id) {
        points.push_back(id == onGauge ? *gauge : anywhere());
        events.injectTouchBegan(id, points.back());
    }
    for (int id = 0; id < fingers; ++id) events.injectTouchEnded(id, points[id]);
    return {std::string(full ? "strike" : "tap the empty gauge") + " with finger " +
                std::to_string(onGauge + 1) + " of " + std::to_string(fingers) +
                ", the others on the bar",
            smallWait()};
}

EventStream::Plan EventStream::pressButton() {
    const std::vector<engine::ImageButton*> buttons =
        ScreenProbe(engine_.director()).pressableButtons();
    if (buttons.empty()) return {"no button to press", smallWait()};
    engine::ImageButton* button = pickButton(buttons);
    const engine::Vec2 p = centreOf(*button);
    engine_.events().injectTap(p);
    return {"press " + NodeCensus::describe(*button) + " at " + at(p), smallWait()};
}

EventStream::Plan EventStream::tapPicture() {
    std::vector<engine::Node*> pictures;
    if (engine::Scene* running = engine_.director().getRunningScene())
        collectPictures(*running, pictures);
    if (pictures.empty()) return {"no picture to tap", smallWait()};
    engine::Node* picture = pictures[roll(0, static_cast<int>(pictures.size()) - 1)];
    const engine::Vec2 p = centreOf(*picture);
    engine_.events().injectTap(p, roll(0, kFingers - 1));
    return {"tap " + NodeCensus::describe(*picture) + " at " + at(p), smallWait()};
}

EventStream::Plan EventStream::holdOrLetGo() {
    auto& events = engine_.events();
    if (!held_) {
        held_ = anywhere();
        events.injectTouchBegan(kHeldFinger, *held_);
        return {"hold a finger down at " + at(*held_), smallWait()};
    }
    if (roll(1, 10) <= 4) {
        held_ = anywhere();
        events.injectTouchMoved(kHeldFinger, *held_);
        return {"move the held finger to " + at(*held_), smallWait()};
    }
    const engine::Vec2 p = roll(0, 1) ? *held_ : anywhere();
    events.injectTouchEnded(kHeldFinger, p);
    held_.reset();
    return {"lift the held finger at " + at(p), smallWait()};
}

EventStream::Plan EventStream::goToBackground() {
    if (inBackground_) return {"still in the background", smallWait()};
    inBackground_ = true;
    foregroundIn_ = roll(1, 12);
    engine_.enterBackground();
    return {"go to the background", smallWait()};
}

EventStream::Plan EventStream::comeBack() {
    inBackground_ = false;
    engine_.enterForeground();
    return {"come back to the foreground", smallWait()};
}

EventStream::Plan EventStream::hostAnswerUnasked() {
    return {"the host calls " + host_.deliverUnasked() + " unasked", smallWait()};
}

EventStream::Plan EventStream::skilledPlay() { return {"skilled play", roll(60, 900), true}; }

EventStream::Plan EventStream::longWait() { return {"wait", roll(30, 400)}; }

EventStream::Plan EventStream::drawFrame() {
    engine_.draw();
    return {"draw the frame", smallWait()};
}

EventStream::Plan EventStream::forgetFirstRun() {
    // As after a fresh install: the next play goes through the tutorial again.
    SessionData::getInstance()->firstTimePlayGame = true;
    return {"forget the first run", smallWait()};
}

}  // namespace monkey

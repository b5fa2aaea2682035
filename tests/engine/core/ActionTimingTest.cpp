// The timing rule games count on: frame-exact delays from every place a timer can be
// started, pause freezing and continuing, left-over time in sequences, and the end values
// of the timed actions.
#include <gtest/gtest.h>

#include <cmath>

#include "EngineFixture.h"
#include "MadeUpFrame.h"
#include "ProbeLayer.h"
#include "ProbeNode.h"
#include "engine/actions/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Sprite.h"

using namespace engine;
using varnok_test::ProbeNode;

namespace {

// Gives each test a running layer with one ProbeNode on it and a timer whose start and firing are
// noted as frame numbers. startTimer stores the current frame in startedAt, its callback stores
// another in firedAt, and the tests compare the two. The expected values assume sixty frames to a
// second, so a delay of 1.0 spans 60 steps and one of 0.1 spans 6.
class ActionTimingTest : public FakeEngineTest {
protected:
    void SetUp() override {
        FakeEngineTest::SetUp();
        layer = runLayer(makeRef<varnok_test::ProbeLayer>());
        node = makeRef<ProbeNode>();
        layer->addChild(node);
        // Moves the frame count past 0 before the test body, because startedAt and firedAt use 0
        // for "not yet".
        step(3);
    }

    // Runs delay(seconds) -> callback on `target`, remembering the frame it was started in.
    void startTimer(Node* target, double seconds) {
        // Read at the moment of the call, so a timer started inside a callback is measured from
        // the frame that callback runs in.
        startedAt = frame();
        target->runAction(Sequence::make(DelayTime::create(seconds),
                                         CallFunc::create([this] { firedAt = frame(); })));
    }

    // A plain pointer that keeps nothing alive: it is good only while the layer is held elsewhere,
    // whereas node holds a reference of its own.
    Layer* layer = nullptr;
    RefPtr<ProbeNode> node;
    uint64_t startedAt = 0;
    uint64_t firedAt = 0;
};

enum class StartedFrom { BetweenFrames, ActionCallback, Update, TouchCallback };
void PrintTo(StartedFrom from, std::ostream* out) {
    // Indexed by the enumerator's value, so this list must keep the order and length of
    // StartedFrom.
    const char* names[] = {"BetweenFrames", "ActionCallback", "Update", "TouchCallback"};
    *out << names[static_cast<int>(from)];
}

class DelayStartTest : public ActionTimingTest,
                       public ::testing::WithParamInterface<StartedFrom> {};

// The delay must come out the same wherever it starts: begun in frame 4, it fires in frame 64. An
// engine that counted the starting frame for some contexts and not for others would be one frame
// off in those cases.
TEST_P(DelayStartTest, OneSecondDelayFiresSixtyFramesAfterTheFrameItStartedIn) {
    switch (GetParam()) {
    case StartedFrom::BetweenFrames: startTimer(node.get(), 1.0); break;
    case StartedFrom::ActionCallback:
        // The outer callback runs only once frames are stepped, so the timer is added to the node
        // while that node's own actions are being run.
        node->runAction(CallFunc::create([this] { startTimer(node.get(), 1.0); }));
        break;
    case StartedFrom::Update:
        node->onUpdate = [this](ProbeNode& self) {
            self.onUpdate = nullptr;
            startTimer(&self, 1.0);
        };
        node->scheduleUpdate();
        break;
    case StartedFrom::TouchCallback: {
        RefPtr<TouchListener> listener = TouchListener::create();
        listener->onTouchesBegan = [this](const std::vector<Touch*>&) {
            startTimer(node.get(), 1.0);
        };
        layer->addTouchListener(listener);
        engine().events().injectTap({10, 10});
        break;
    }
    }
    // The limit ends the loop when the timer never fires; 200 frames leave ample room for a late
    // start plus the 60 of the delay.
    for (int i = 0; i < 200 && firedAt == 0; ++i) step();
    ASSERT_NE(startedAt, 0u) << "the timer was never started";
    EXPECT_EQ(firedAt, startedAt + 60);
}

INSTANTIATE_TEST_SUITE_P(Contexts, DelayStartTest,
                         ::testing::Values(StartedFrom::BetweenFrames, StartedFrom::ActionCallback,
                                           StartedFrom::Update, StartedFrom::TouchCallback));

// Sixty units in sixty frames make one unit a frame, so the position reads as the number of frames
// the action has run.
TEST_F(ActionTimingTest, NothingHappensInTheFrameAnActionIsStarted) {
    node->runAction(MoveBy::create(1.0, {60, 0}));
    EXPECT_EQ(node->getPositionX(), 0);
    step();
    EXPECT_FLOAT_EQ(node->getPositionX(), 1);
}

TEST_F(ActionTimingTest, PausedNodeFreezesActionsAndUpdateAndContinuesWhereItStood) {
    node->scheduleUpdate();
    node->runAction(MoveBy::create(1.0, {60, 0}));
    startTimer(node.get(), 1.0);
    RefPtr<ProbeNode> child = makeRef<ProbeNode>();
    node->addChild(child);
    child->scheduleUpdate();

    step(20);
    node->pause();
    const float x = node->getPositionX();
    const int updates = node->updates;
    step(10);
    EXPECT_EQ(node->getPositionX(), x);
    EXPECT_EQ(node->updates, updates);
    // The child counts all 20 + 10 frames, though its parent stood still for the last ten.
    EXPECT_EQ(child->updates, 30) << "pausing is not inherited by children";

    node->resume();
    // The node has run 20 frames, so 40 more complete both one-second actions. The timer then
    // fires 20 + 10 + 40 = 70 frames after its start.
    step(40);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60);
    EXPECT_EQ(firedAt, startedAt + 70) << "the ten paused frames postpone the timer by ten frames";
}

TEST_F(ActionTimingTest, LeftOverTimeFlowsIntoTheNextActionOfASequence) {
    // Two 1.5-frame delays end in frame 3 only when the half frame is carried over.
    startedAt = frame();
    node->runAction(Sequence::make(DelayTime::create(0.025), DelayTime::create(0.025),
                                   CallFunc::create([this] { firedAt = frame(); })));
    // Runs past frame 4, where two delays each rounded up to 2 frames would end, so a lost half
    // frame shows as a wrong number and not as a callback that never came.
    step(5);
    EXPECT_EQ(firedAt, startedAt + 3);
}

TEST_F(ActionTimingTest, ShakeOfRelativeMovesReturnsExactlyToTheStart) {
    node->setPosition(200, 300);
    // Each pair is a vertical distance and its seconds. The distances add up to 0 and the times to
    // 0.25 seconds, which is 15 frames.
    const float steps[][2] = {{5, 0.025f},  {-10, 0.05f}, {10, 0.05f},
                              {-10, 0.05f}, {10, 0.05f},  {-5, 0.025f}};
    std::vector<RefPtr<Action>> moves;
    for (const auto& s : steps) moves.push_back(MoveBy::create(s[1], {0, s[0]}));
    node->runAction(Sequence::create(moves));
    // Exactly 1.5 + 4 × 3 + 1.5 frames. Rounding the two short moves up to 2 frames each would
    // need 16, and the sequence would still be running here.
    step(15);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(node->getPositionX(), 200);
    EXPECT_NEAR(node->getPositionY(), 300, 1e-3);
}

TEST_F(ActionTimingTest, MoveByAddsToPositionChangesMadeMeanwhile) {
    node->runAction(MoveBy::create(1.0, {60, 0}));
    node->runAction(MoveBy::create(0.5, {0, 30}));
    step(30);
    // Half way x is 30, and the jump makes it 130; the remaining 30 give 160. A move that wrote
    // its start plus its progress would wipe out the 100 and end at 60.
    node->setPositionX(node->getPositionX() + 100);
    step(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 160);
    EXPECT_FLOAT_EQ(node->getPositionY(), 30);
}

TEST_F(ActionTimingTest, RepeatForeverKeepsItsPeriodAcrossRestarts) {
    int fired = 0;
    std::vector<uint64_t> at;
    node->runAction(Sequence::make(
        DelayTime::create(1.0), CallFunc::create([&] {
            node->runAction(
                RepeatForever::create(Sequence::make(DelayTime::create(3.0), CallFunc::create([&] {
                                                         ++fired;
                                                         at.push_back(frame());
                                                     }))
                                          .get()));
        })));
    const uint64_t start = frame();
    step(600);
    // Must stop the test on a wrong count, since the lines below index three entries. The firings
    // fall at 60 + 180 = 240, then every 180 frames, the third in the very last frame stepped.
    ASSERT_EQ(fired, 3);
    EXPECT_EQ(at[0], start + 240);
    EXPECT_EQ(at[1], start + 420);
    EXPECT_EQ(at[2], start + 600);
}

// The move is done after 30 frames and the scaling after 60; the callback must wait for the
// second.
TEST_F(ActionTimingTest, SpawnEndsWithItsLongestAction) {
    node->runAction(
        Sequence::make(Spawn::make(MoveBy::create(0.5, {30, 0}), ScaleTo::create(1.0, 2.0f)),
                       CallFunc::create([this] { firedAt = frame(); })));
    const uint64_t start = frame();
    step(61);
    EXPECT_EQ(firedAt, start + 60);
    EXPECT_FLOAT_EQ(node->getPositionX(), 30);
    EXPECT_FLOAT_EQ(node->getScale(), 2.0f);
}

// What a fighter remembers across frames: once its action is gone, the memory says so, even
// when the next action is made at the same address, and stopping it stops nothing else.
TEST_F(ActionTimingTest, ARememberedActionTurnsNullWhenItIsGoneEvenIfItsAddressComesBack) {
    WeakRef<Action> remembered = node->runAction(DelayTime::create(0.1));
    // Kept only to compare addresses; it is not to be dereferenced once the action is gone.
    const Action* old = remembered.get();
    ASSERT_NE(old, nullptr);
    step(8);
    EXPECT_EQ(remembered, nullptr) << "done and dropped by the node";
    bool reused = false;
    // Whether an address comes back is up to the allocator, so each miss is stopped to free its
    // memory and another is tried, up to 64 times. Without a reuse the last check is skipped.
    for (int i = 0; i < 64 && !reused; ++i) {
        Action* next = node->runAction(DelayTime::create(1.0));
        reused = next == old;
        if (!reused) node->stopAction(next);
    }
    EXPECT_EQ(remembered, nullptr);
    // Passes null, which must stop nothing, not even an action now living at the old address.
    node->stopAction(remembered.get());
    if (reused) {
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u)
            << "the new action at the old address runs on";
    }
}

TEST_F(ActionTimingTest, StoppedActionsNeverChangeTheNodeAgain) {
    Action* move = node->runAction(MoveBy::create(1.0, {60, 0}));
    move->setTag(7);
    node->runAction(FadeOut::create(1.0));
    step(10);
    node->stopActionByTag(7);
    const float x = node->getPositionX();
    step(10);
    EXPECT_EQ(node->getPositionX(), x);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->stopAllActions();
    // The fade is only 20 frames into its 60, so if it still ran, the next ten would change the
    // opacity.
    const uint8_t opacity = node->getOpacity();
    step(10);
    EXPECT_EQ(node->getOpacity(), opacity);
}

// The action comes from a function because the parameters are built before any fixture's SetUp;
// this way it is made inside the running test. The frames are the duration rounded up to whole
// frames: 0.12 seconds is 7.2 frames, so 8.
struct EndpointCase {
    const char* name;
    std::function<RefPtr<Action>()> make;
    int frames;
    std::function<void(Node&)> check;
};
// The case's name, not its bytes, in the test's name and its messages.
void PrintTo(const EndpointCase& c, std::ostream* out) { *out << c.name; }

class ActionEndpointTest : public ActionTimingTest,
                           public ::testing::WithParamInterface<EndpointCase> {};

TEST_P(ActionEndpointTest, ReachesItsValueAtTheEnd) {
    // A start away from the origin, so an action that took its target as an offset would end in
    // the wrong place.
    node->setPosition(10, 20);
    node->runAction(GetParam().make());
    step(GetParam().frames);
    GetParam().check(*node);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, ActionEndpointTest,
    ::testing::Values(EndpointCase{"JumpTo",
                                   [] {
                                       return RefPtr<Action>(JumpTo::create(1.0, {110, 20}, 50, 2));
                                   },
                                   60, [](Node& n) { EXPECT_EQ(n.getPosition(), Vec2(110, 20)); }},
                      EndpointCase{"ScaleToPerAxis",
                                   [] { return RefPtr<Action>(ScaleTo::create(0.12, 0.0f, 1.5f)); },
                                   8,
                                   [](Node& n) {
                                       // Compared exactly: the eighth frame goes beyond 0.12
                                       // seconds, and the scale must stop on its target without
                                       // overshooting.
                                       EXPECT_EQ(n.getScaleX(), 0.0f);
                                       EXPECT_EQ(n.getScaleY(), 1.5f);
                                   }},
                      EndpointCase{"FadeOut", [] { return RefPtr<Action>(FadeOut::create(0.5)); },
                                   30, [](Node& n) { EXPECT_EQ(n.getOpacity(), 0); }},
                      EndpointCase{"MoveTo",
                                   [] {
                                       return RefPtr<Action>(MoveTo::create(0.3, {-5, 7}));
                                   },
                                   18, [](Node& n) { EXPECT_EQ(n.getPosition(), Vec2(-5, 7)); }}),
    [](const ::testing::TestParamInfo<EndpointCase>& info) {
        // Becomes part of the test's name, so each case needs a unique name of letters, digits or
        // underscores.
        return std::string(info.param.name);
    });

TEST_F(ActionTimingTest, JumpToFollowsParabolicArcsAlongTheLine) {
    node->runAction(JumpTo::create(1.0, {100, 0}, 50, 2));
    step(15);  // a quarter of the way: the top of the first arc
    EXPECT_NEAR(node->getPositionX(), 25, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 50, 1e-3);
    step(15);  // half way: between the two arcs, on the line
    EXPECT_NEAR(node->getPositionY(), 0, 1e-3);
}

// Three pictures of 6 frames each, played twice, take 36 frames.
TEST_F(ActionTimingTest, AnimateShowsFramesOnStepsAndKeepsTheLastOne) {
    RefPtr<Sprite> sprite = Sprite::createWithFrame(varnok_test::makeFrame("idle.png").get());
    layer->addChild(sprite);
    std::vector<RefPtr<SpriteFrame>> frames;
    for (const char* name : {"a1.png", "a2.png", "a3.png"})
        frames.push_back(varnok_test::makeFrame(name));
    RefPtr<Animation> animation = Animation::create(frames, 0.1f);
    animation->setLoops(2);
    sprite->runAction(Animate::create(animation.get()));

    EXPECT_EQ(sprite->shownFrameName(), "idle.png")
        << "nothing changes when the animation is started";
    // The counts are steps since the row before, so the checks fall after 1, 5, 6, 12, 18, 35 and
    // 65 frames. Frame 6 already shows the second picture, 18 begins the second loop, and 65 is
    // long after the end, where the last picture stays and idle.png does not return.
    const struct {
        int frames;
        const char* shown;
    } timeline[] = {{1, "a1.png"}, {4, "a1.png"},  {1, "a2.png"}, {6, "a3.png"},
                    {6, "a1.png"}, {17, "a3.png"}, {30, "a3.png"}};
    int stepped = 0;
    for (const auto& point : timeline) {
        step(point.frames);
        stepped += point.frames;
        EXPECT_EQ(sprite->shownFrameName(), point.shown) << "after " << stepped << " frames";
    }
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

}  // namespace

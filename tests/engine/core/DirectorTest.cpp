// Scene changes: the 0.7 s fade the game uses between screens, split rows, and the plain
// replacement; input is off while a transition runs and the old scene is released after it.
#include <gtest/gtest.h>

#include <memory>

#include "EngineFixture.h"
#include "ProbeNode.h"
#include "engine/input/TouchListener.h"

using namespace engine;
using varnok_test::DrawCall;
using varnok_test::ProbeNode;

namespace {

// Drives the director through its scene changes frame by frame and watches them from outside. Each
// test builds screens whose probe counts updates and exits and whose listener counts touches, then
// steps frames and compares the counts. The recorded draw calls show what the transition itself
// drew. Weak references tell when the director lets an old scene go, so a test must first drop its
// own references to that scene.
class DirectorTest : public FakeEngineTest {
protected:
    struct Screen {
        RefPtr<Scene> scene;
        RefPtr<ProbeNode> probe;
        // Shared with the listener's callback, so the count can still be read after the scene and
        // its listener are gone.
        std::shared_ptr<int> touches = std::make_shared<int>(0);
    };

    Screen makeScreen() {
        Screen s;
        s.scene = Scene::create();
        s.probe = makeRef<ProbeNode>();
        s.probe->scheduleUpdate();
        s.scene->addChild(s.probe);
        RefPtr<TouchListener> listener = TouchListener::create();
        listener->onTouchesBegan = [count = s.touches](const std::vector<Touch*>&) { ++*count; };
        s.probe->addTouchListener(listener);
        return s;
    }

    // The opacity of the black veil in the last frame drawn, or -1 when none was drawn.
    int veil() {
        for (const DrawCall& call : recorder().calls())
            if (call.kind == DrawCall::Kind::Fill && call.color == Color3B{0, 0, 0})
                return call.opacity;
        return -1;
    }
};

TEST_F(DirectorTest, FadeReplacesTheSceneAfterFortyTwoFramesWithInputOff) {
    Screen old = makeScreen();
    Screen next = makeScreen();
    runScene(old.scene);
    step(5);
    WeakRef<Scene> oldScene(old.scene.get());
    // Keeps the probe alive past its scene, so that its exits and its update flag can be read
    // after the release.
    RefPtr<ProbeNode> oldProbe = old.probe;
    const int oldUpdates = oldProbe->updates;

    director().replaceSceneWithFade(next.scene, 0.7f);
    old.scene = nullptr;  // from here on only the director keeps the old scene
    // A fade makes the new scene the running one at once, unlike replaceScene, which waits for the
    // next frame.
    EXPECT_EQ(director().getRunningScene(), next.scene.get());

    std::vector<int> veils;
    // At 60 frames a second 0.7 s is 42 frames, so the fade must still be running after each of
    // the first 41. Each tap here also advances one frame.
    for (int i = 1; i <= 41; ++i) {
        tap(500, 300);
        veils.push_back(veil());
        ASSERT_TRUE(director().isInTransition()) << "frame " << i;
    }
    EXPECT_EQ(*old.touches + *next.touches, 0) << "touches are dropped during the fade";
    EXPECT_EQ(oldProbe->updates, oldUpdates + 41) << "the outgoing scene keeps ticking";
    EXPECT_EQ(next.probe->updates, 41) << "and so does the incoming one";
    // Index 20 is frame 21, the middle of 42.
    EXPECT_EQ(veils[20], 255) << "black half way";
    // A straight ramp reaching 255 in 21 frames moves about 12 a frame, so the first and the last
    // veil stay under 20.
    EXPECT_LT(veils[0], 20);
    EXPECT_LT(veils[40], 20);
    EXPECT_TRUE(oldScene);

    step();  // frame 42
    EXPECT_FALSE(director().isInTransition());
    EXPECT_FALSE(oldScene) << "the old scene is released at the end of the fade";
    EXPECT_EQ(oldProbe->exits, 1);
    EXPECT_FALSE(oldProbe->isUpdateScheduled()) << "and cleaned up";
    EXPECT_EQ(veil(), -1);

    tap(500, 300);
    EXPECT_EQ(*next.touches, 1) << "input is back once the new scene shows alone";
}

TEST_F(DirectorTest, FadeAskedForByATouchCallbackAlsoTakesFortyTwoFrames) {
    Screen first = makeScreen();
    Screen second = makeScreen();
    runScene(first.scene);
    first.probe->getTouchListeners()[0]->onTouchesBegan = [&](const std::vector<Touch*>&) {
        director().replaceSceneWithFade(second.scene, 0.7f);
    };
    tap(10, 10);
    const uint64_t asked = frame();
    // The cap of 100 turns a fade that never ends into a failed check instead of a hang.
    for (int i = 0; i < 100 && director().isInTransition(); ++i) step();
    // The frame in which the touch asked for the fade does not count towards its 42.
    EXPECT_EQ(frame(), asked + 42);
}

TEST_F(DirectorTest, SplitRowsSlidesThePictureOfTheOldSceneAway) {
    Screen first = makeScreen();
    Screen second = makeScreen();
    runScene(first.scene);
    step();
    WeakRef<Scene> oldScene(first.scene.get());
    director().replaceSceneWithSplitRows(second.scene, 0.7f);
    // Drops the test's references to the scene and its probe together, leaving the director as the
    // one that decides when the scene goes.
    first = Screen();
    step(21);
    int rows = 0;
    // The comparison adds 1 for each draw call that carries the transition's picture, one per
    // sliding row.
    for (const DrawCall& call : recorder().calls()) rows += call.texture == "split-rows transition";
    EXPECT_EQ(rows, 3);
    step(21);
    EXPECT_FALSE(director().isInTransition());
    EXPECT_FALSE(oldScene);
}

TEST_F(DirectorTest, ReplaceSceneSwapsAtTheStartOfTheNextFrame) {
    Screen first = makeScreen();
    Screen second = makeScreen();
    runScene(first.scene);
    step();
    director().replaceScene(second.scene);
    EXPECT_EQ(director().getRunningScene(), first.scene.get());
    step();
    EXPECT_EQ(director().getRunningScene(), second.scene.get());
    // One update each: the old scene had the frame before the change, and the new one ticks in the
    // very frame that swaps it in.
    EXPECT_EQ(first.probe->updates, 1);
    EXPECT_EQ(first.probe->exits, 1);
    EXPECT_EQ(second.probe->updates, 1);
}

TEST_F(DirectorTest, SceneChangeDuringAFadeCutsTheFirstShort) {
    Screen a = makeScreen(), b = makeScreen(), c = makeScreen();
    runScene(a.scene);
    step();
    director().replaceSceneWithFade(b.scene, 0.7f);
    step(10);
    director().replaceSceneWithFade(c.scene, 0.7f);
    // The second change ends the first fade on the spot, so a leaves without waiting for its
    // remaining 32 frames.
    EXPECT_EQ(a.probe->exits, 1);
    // The new fade takes its full 42 frames from here, with b now the outgoing scene.
    step(42);
    EXPECT_EQ(director().getRunningScene(), c.scene.get());
    EXPECT_EQ(b.probe->exits, 1);
    EXPECT_FALSE(director().isInTransition());
}

TEST_F(DirectorTest, OverlaySceneTicksAndDrawsOverEveryScene) {
    Screen s = makeScreen();
    runScene(s.scene);
    RefPtr<ProbeNode> overlayProbe = makeRef<ProbeNode>();
    overlayProbe->scheduleUpdate();
    director().getOverlayScene()->addChild(overlayProbe);
    step(3);
    EXPECT_EQ(overlayProbe->updates, 3);
    // The overlay scene belongs to the director and not to the test's screen, so the probe is
    // taken out by hand.
    overlayProbe->removeFromParent();
}

}  // namespace

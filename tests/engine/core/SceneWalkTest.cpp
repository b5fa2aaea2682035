// Changing the tree from inside the frame walk: callbacks and updates that remove their own
// node, a sibling or add children. Under AddressSanitizer these also prove that nothing
// touches a destroyed node.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "MadeUpFrame.h"
#include "ProbeLayer.h"
#include "ProbeNode.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"

using namespace engine;
using varnok_test::ProbeNode;

namespace {

// Puts probe nodes under one running layer, lets a callback or an update change the tree in
// mid-frame, then reads update counts, positions and weak references to see what the walk did.
// addProbe gives a node its place in the tree and a scheduled update, and step(n) runs n frames. A
// frame counts as 1/60 s, so a one-second move by 60 gains 1 unit a frame. Tests that expect a
// node to die let go of their own strong references first, since a forgotten RefPtr would keep the
// node alive and the weak reference set.
class SceneWalkTest : public FakeEngineTest {
protected:
    void SetUp() override {
        FakeEngineTest::SetUp();
        layer = runLayer(makeRef<varnok_test::ProbeLayer>());
    }

    // The caller gets a strong reference beside the tree's own, and must let it go wherever a test
    // expects removal to destroy the node.
    RefPtr<ProbeNode> addProbe(Node* parent, int z = 0) {
        RefPtr<ProbeNode> probe = makeRef<ProbeNode>();
        parent->addChild(probe, z);
        probe->scheduleUpdate();
        return probe;
    }

    // Plain pointer: the RefPtr made in SetUp is handed to runLayer, and nothing in this fixture
    // keeps the layer alive.
    Layer* layer = nullptr;
};

TEST_F(SceneWalkTest, NodeRemovedWithCleanupNeverRunsItsPendingCallback) {
    bool fired = false;
    WeakRef<ProbeNode> watched;
    {
        // This block holds the test's strong references to probe and child, so both are gone by
        // the check of the weak reference below it.
        RefPtr<ProbeNode> probe = addProbe(layer);
        watched = WeakRef<ProbeNode>(probe.get());
        RefPtr<ProbeNode> child = addProbe(probe.get());
        child->runAction(
            Sequence::make(DelayTime::create(0.5), CallFunc::create([&] { fired = true; })));
        // 10 frames are a third of the 0.5 s delay, which would end at frame 30, so the callback
        // is still pending when the branch is removed.
        step(10);
        probe->removeFromParent();
        EXPECT_FALSE(child->isUpdateScheduled()) << "clean-up reaches the descendants";
        EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    }
    EXPECT_FALSE(watched) << "the tree held the last reference";
    step(60);
    EXPECT_FALSE(fired);
}

TEST_F(SceneWalkTest, NodeRemovedWithoutCleanupKeepsItsActionsForLater) {
    RefPtr<ProbeNode> probe = addProbe(layer);
    probe->runAction(MoveBy::create(1.0, {60, 0}));
    step(30);
    // The local reference keeps the probe alive outside the tree. Its move covers 30 units, rests
    // for 30 frames, then covers the other 30 once the probe is added again.
    probe->removeFromParentAndCleanup(false);
    step(30);
    EXPECT_FLOAT_EQ(probe->getPositionX(), 30) << "a node out of the tree is not stepped";
    layer->addChild(probe);
    step(30);
    EXPECT_FLOAT_EQ(probe->getPositionX(), 60);
}

TEST_F(SceneWalkTest, CallbackThatRemovesItsOwnNodeIsSafe) {
    WeakRef<Node> watched;
    int after = 0;
    {
        RefPtr<ProbeNode> probe = addProbe(layer);
        watched = WeakRef<Node>(probe.get());
        // A raw pointer, because a RefPtr held by the callback would be one more owner of the node
        // it is meant to release.
        Node* self = probe.get();
        probe->runAction(Sequence::make(DelayTime::create(0.1),
                                        CallFunc::create([self] { self->removeFromParent(); }),
                                        CallFunc::create([&after] { ++after; })));
        // This action still has 0.9 s to go when the node leaves, so the removal also cuts off an
        // action other than the one whose callback is running.
        probe->runAction(MoveBy::create(1.0, {10, 0}));
    }
    step(6);
    EXPECT_FALSE(watched) << "released at the end of the frame it left in";
    EXPECT_EQ(after, 0) << "the rest of the sequence was stopped with the node";
    step(5);
}

TEST_F(SceneWalkTest, CallbackThatRemovesALaterSiblingSkipsItForTheRestOfTheFrame) {
    RefPtr<ProbeNode> first = addProbe(layer);
    WeakRef<ProbeNode> second;
    bool secondUpdated = false;
    {
        RefPtr<ProbeNode> sibling = addProbe(layer);
        second = WeakRef<ProbeNode>(sibling.get());
        sibling->onUpdate = [&](ProbeNode&) { secondUpdated = true; };
    }
    // Without a delay the callback runs in the first frame. The sibling was added later at the
    // same z order, so its turn in that frame has not come yet.
    first->runAction(CallFunc::create([&] {
        if (ProbeNode* s = second.get()) layer->removeChild(s);
    }));
    step();
    EXPECT_FALSE(second);
    EXPECT_FALSE(secondUpdated);
    EXPECT_EQ(first->updates, 1);
}

TEST_F(SceneWalkTest, UpdateThatRemovesAnEarlierSiblingIsSafe) {
    WeakRef<ProbeNode> first;
    {
        RefPtr<ProbeNode> probe = addProbe(layer);
        first = WeakRef<ProbeNode>(probe.get());
    }
    RefPtr<ProbeNode> second = addProbe(layer);
    // Runs in all three frames but removes in the first; after that the weak reference is empty.
    // The removal shifts the later siblings among the children, and 3 updates in 3 frames show
    // that none was skipped or doubled.
    second->onUpdate = [&](ProbeNode&) {
        if (ProbeNode* f = first.get()) f->removeFromParent();
    };
    step(3);
    EXPECT_FALSE(first);
    EXPECT_EQ(second->updates, 3);
}

TEST_F(SceneWalkTest, ChildrenAddedDuringTheWalkStartInTheNextFrame) {
    RefPtr<ProbeNode> parent = addProbe(layer);
    RefPtr<ProbeNode> added;
    bool acted = false;
    parent->onUpdate = [&](ProbeNode& self) {
        // Without this check every later frame would add one more child and replace the one being
        // watched.
        if (added) return;
        added = makeRef<ProbeNode>();
        // The update and the action are in place before the child is attached, so it has work that
        // the current frame could wrongly run.
        added->scheduleUpdate();
        added->runAction(CallFunc::create([&] { acted = true; }));
        self.addChild(added);
    };
    step();
    ASSERT_TRUE(added);
    EXPECT_TRUE(added->isRunning());
    EXPECT_EQ(added->updates, 0);
    EXPECT_FALSE(acted);
    step();
    EXPECT_EQ(added->updates, 1);
    EXPECT_TRUE(acted);
}

TEST_F(SceneWalkTest, CallbackThatStopsAllActionsAndStartsNewOnesIsSafe) {
    RefPtr<ProbeNode> probe = addProbe(layer);
    int restarts = 0;
    // The type is spelled out because the lambda refers to itself by name, which auto does not
    // allow.
    std::function<void()> restart = [&] {
        ++restarts;
        probe->stopAllActions();
        // The first two calls start a new sequence and the third starts none. Each delay is about
        // 3 frames, so the three calls fit well within the 20 frames below.
        if (restarts < 3)
            probe->runAction(Sequence::make(DelayTime::create(0.05), CallFunc::create(restart)));
    };
    probe->runAction(Sequence::make(DelayTime::create(0.05), CallFunc::create(restart)));
    // This one does not end by itself, so a final count of 0 actions shows that stopAllActions
    // reached it too.
    probe->runAction(RepeatForever::create(MoveBy::create(0.1, {1, 0}).get()));
    step(20);
    EXPECT_EQ(restarts, 3);
    EXPECT_EQ(probe->getNumberOfRunningActions(), 0u);
}

TEST_F(SceneWalkTest, UpdatesRunParentFirstInDrawingOrder) {
    std::vector<std::string> order;
    auto probe = [&](Node* parent, int z, std::string name) {
        RefPtr<ProbeNode> p = addProbe(parent, z);
        // The name is captured by value, as the parameter is gone by the time the update runs.
        p->onUpdate = [&order, name](ProbeNode&) { order.push_back(name); };
        return p;
    };
    RefPtr<ProbeNode> a = probe(layer, 1, "a");
    RefPtr<ProbeNode> b = probe(layer, 0, "b");
    // At -1 this child would be drawn before its parent, yet its update is expected after the
    // parent's. The returned reference is dropped, and the tree keeps the node.
    probe(a.get(), -1, "a.child");
    probe(layer, 0, "c");
    step();
    EXPECT_EQ(order, (std::vector<std::string>{"b", "c", "a", "a.child"}));
}

TEST_F(SceneWalkTest, EqualZOrdersDrawInInsertionOrder) {
    RefPtr<Sprite> parent = Sprite::createWithFrame(varnok_test::makeFrame("parent").get());
    layer->addChild(parent);
    for (auto [name, z] :
         {std::pair{"a", 0}, {"b", 0}, {"below", -1}, {"c", 0}, {"top", 5}, {"d", 0}})
        parent->addChild(Sprite::createWithFrame(varnok_test::makeFrame(name).get()), z);
    step();
    EXPECT_EQ(recorder().quadTextures(),
              (std::vector<std::string>{"below", "parent", "a", "b", "c", "d", "top"}));

    // A z-order change and back returns a child to its place among equals: they stay in
    // the order they were added, not the order of the last change.
    Node* a = parent->getChildren()[1].get();
    // 9 lifts the child above "top" at 5. Back at 0, an order by last change would draw it after
    // "d".
    a->setLocalZOrder(9);
    a->setLocalZOrder(0);
    step();
    EXPECT_EQ(recorder().quadTextures(),
              (std::vector<std::string>{"below", "parent", "a", "b", "c", "d", "top"}));
}

TEST_F(SceneWalkTest, StoppedAnimationDeliversNoFramesUntilStarted) {
    RefPtr<ProbeNode> probe = addProbe(layer);
    probe->runAction(MoveBy::create(1.0, {60, 0}));
    step(10);
    director().stopAnimation();
    const uint64_t frames = frame();
    const int drawn = recorder().framesBegun();
    step(30);
    EXPECT_EQ(frame(), frames);
    EXPECT_EQ(probe->updates, 10);
    EXPECT_FLOAT_EQ(probe->getPositionX(), 10);
    EXPECT_EQ(recorder().framesBegun(), drawn);
    director().startAnimation();
    step(50);
    // 10 updates before the stop and 50 after the restart: the 30 steps asked for in between are
    // not made up.
    EXPECT_EQ(probe->updates, 60);
    EXPECT_FLOAT_EQ(probe->getPositionX(), 60);
}

}  // namespace

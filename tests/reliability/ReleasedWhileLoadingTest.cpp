// Screens that go away while their sheets are still decoding: the finished load must not
// reach the destroyed layer, and the play screen must never build its fight (AddressSanitizer
// turns any touch of the freed screen into a failure).
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/base/Ref.h"
#include "engine/cache/TextureCache.h"
#include "engine/scene/BatchNode.h"
#include "engine/store/KeyValueStore.h"
#include "game/PlayScene.h"
#include "game/SessionData.h"
#include "platform/AppManager.h"

namespace {

class ReleasedWhileLoadingTest : public EngineTest {
protected:
};

TEST_F(ReleasedWhileLoadingTest, AGuardedCompletionFindsTheReleasedLayerGoneAndKeepsThePicture) {
    auto layer = engine::Layer::create();
    const engine::WeakRef<engine::Layer> screen(layer.get());
    int completions = 0;
    int reachedLayer = 0;
    engine().textures().addImageAsync(
        "res/ui_home.png", [screen, &completions, &reachedLayer](engine::Texture* picture) {
            ++completions;
            if (engine::Layer* target = screen.get()) {
                ++reachedLayer;
                target->addChild(engine::BatchNode::create(picture, 29));
            }
        });
    layer = nullptr;  // the last reference: the layer is destroyed while its picture decodes
    ASSERT_EQ(screen.get(), nullptr);
    stepUntilIdle();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(reachedLayer, 0);
    EXPECT_NE(engine().textures().get("res/ui_home.png"), nullptr)
        << "the decoded picture serves the next request";
}

TEST_F(ReleasedWhileLoadingTest, APlayScreenLeftBetweenItsSheetsNeverBuildsItsFight) {
    engine::WeakRef<PlayScene> watch;
    {
        auto scene = engine::Scene::create();
        auto screen = PlayScene::create();
        ASSERT_TRUE(screen);
        watch = engine::WeakRef<PlayScene>(screen.get());
        scene->addChild(screen);
        runScene(scene);
    }
    updateOnly(1);
    ASSERT_TRUE(logContains("Load res/enemy"))
        << "the first sheet should be in and the second asked for";
    // Left between its two sheets, as when the host takes the game away while it loads.
    director().replaceScene(engine::Scene::create());
    stepUntilIdle();
    updateOnly(3);

    EXPECT_EQ(watch.get(), nullptr) << "the left play screen is still alive";
    EXPECT_FALSE(engine().store().hasKey("timePlayGame"))
        << "the fight of a destroyed screen was built";
    EXPECT_EQ(mPlayScene, nullptr);
}

}  // namespace

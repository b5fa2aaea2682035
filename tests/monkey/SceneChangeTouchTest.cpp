// Touches that come in the same frame as the one that starts a change of screen: the
// change drops them, like the touches of any later frame of the fade, so the screen being
// left can neither start a second change nor be freed while its touches are handed out.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/base/Ref.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/NodeFinder.h"
#include "game/PlayScene.h"
#include "game/ResultScene.h"
#include "game/SessionData.h"
#include "game/SplashScene.h"

namespace {

class SceneChangeTouchTest : public EngineTest {
protected:
    engine::Vec2 centreOf(const char* picture) {
        const auto centre = engine::NodeFinder::centreOf(findNodeShowing(picture));
        EXPECT_TRUE(centre) << picture << " is not on screen";
        return centre.value_or(engine::Vec2());
    }

    template <class T>
    T* runningScreen() {
        engine::Scene* scene = director().getRunningScene();
        return scene && !scene->getChildren().empty()
                   ? dynamic_cast<T*>(scene->getChildren().front().get())
                   : nullptr;
    }
};

// Found by the monkey: menu, retry and menu again pressed within one frame on the result
// screen. The retry cut the fade home short and freed the result screen while the third
// press was still being routed to it.
TEST_F(SceneChangeTouchTest, PressesAfterTheOneThatLeavesTheScreenAreDropped) {
    runScene(ResultScene::createScene());
    stepUntilIdle();
    const engine::WeakRef<engine::Scene> result(director().getRunningScene());
    const engine::Vec2 menu = centreOf("menu button.png");
    const engine::Vec2 retry = centreOf("retry.png");

    engine().events().injectTap(menu);
    engine().events().injectTap(retry);
    engine().events().injectTap(menu);
    updateOnly();

    EXPECT_NE(runningScreen<SplashScene>(), nullptr) << "the first press leads home";
    EXPECT_EQ(director().getOutgoingScene(), result.get()) << "the result screen fades out";
    stepUntilIdle();
    EXPECT_NE(runningScreen<SplashScene>(), nullptr);
    EXPECT_FALSE(result) << "the result screen is gone once its fade is over";
}

}  // namespace

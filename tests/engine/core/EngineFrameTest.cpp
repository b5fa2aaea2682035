// The engine object on the real headless backend: what a frame does in which order,
// tasks posted from other threads, screenshots and the one-engine rule.
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "EngineFixture.h"
#include "Probe.h"
#include "actions/Actions.h"
#include "input/TouchListener.h"
#include "scene/ColorRect.h"

using namespace engine;

namespace {

class EngineFrameTest : public EngineTest {};

TEST_F(EngineFrameTest, FrameRunsTasksThenTouchesThenUpdatesThenActions) {
    auto* layer = runLayer(makeRef<varnok_test::ProbeLayer>());
    std::vector<std::string> order;
    RefPtr<varnok_test::ProbeNode> probe = makeRef<varnok_test::ProbeNode>();
    probe->onUpdate = [&](varnok_test::ProbeNode&) { order.push_back("update"); };
    probe->scheduleUpdate();
    layer->addChild(probe.get());
    RefPtr<TouchListener> listener = TouchListener::create();
    listener->onTouchesBegan = [&](const std::vector<Touch*>&) { order.push_back("touch"); };
    layer->addTouchListener(listener.get());
    step();
    order.clear();

    probe->runAction(CallFunc::create([&] { order.push_back("action"); }));
    std::thread poster([this, &order] { engine().post([&order] { order.push_back("task"); }); });
    poster.join();
    engine().events().injectTouchBegan(0, {5, 5});
    step();
    EXPECT_EQ(order, (std::vector<std::string>{"task", "touch", "update", "action"}));
}

TEST_F(EngineFrameTest, ScreenshotShowsTheDrawnSceneTheRightWayUp) {
    auto* layer = runLayer(makeRef<varnok_test::ProbeLayer>());
    RefPtr<ColorRect> red = ColorRect::create(Color3B{255, 0, 0}, Size(100, 100));
    layer->addChild(red.get());  // the bottom-left corner of the screen
    step();
    const Image frame = engine().renderer().readFrame();
    ASSERT_EQ(frame.width, 1136);
    ASSERT_EQ(frame.height, 640);
    auto pixel = [&](int x, int yFromTop) { return &frame.rgba[(static_cast<size_t>(yFromTop) * frame.width + x) * 4]; };
    EXPECT_EQ(pixel(50, 590)[0], 255) << "red near the bottom-left";
    EXPECT_EQ(pixel(50, 50)[0], 0) << "black near the top-left";

    const std::string path = writableDir() + "/shot.png";
    EXPECT_TRUE(engine().saveScreenshot(path));
    EXPECT_GT(std::filesystem::file_size(path), 0u);
}

TEST_F(EngineFrameTest, IdleOnlyWhenNoTransitionOrTaskIsPending) {
    runScene(Scene::create());
    step();
    EXPECT_TRUE(engine().isIdle());
    engine().post([] {});
    EXPECT_FALSE(engine().isIdle());
    step();
    EXPECT_TRUE(engine().isIdle());
    director().replaceSceneWithFade(Scene::create().get(), 0.7f);
    EXPECT_FALSE(engine().isIdle());
    EXPECT_EQ(stepUntilIdle(), 42);
}

TEST_F(EngineFrameTest, EngineIsReachableWhileItLives) {
    EXPECT_EQ(Engine::currentOrNull(), &engine());
    EXPECT_EQ(&Engine::current(), &engine());
}

TEST(EngineDeathTest, SecondEngineIsRefused) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            EngineOptions options;
            options.writableDir = "/tmp/varnok-death-test";
            options.echoLog = false;
            Engine first(options, std::make_unique<varnok_test::FakePlatform>());
            Engine second(options, std::make_unique<varnok_test::FakePlatform>());
        },
        "only one may live at a time");
}

TEST(EngineOptionsTest, MissingWritableFolderIsRefusedByName) {
    EngineOptions options;
    options.writableDir = "";
    EXPECT_THROW(
        {
            try {
                Engine engine(options, std::make_unique<varnok_test::FakePlatform>());
            } catch (const std::invalid_argument& error) {
                EXPECT_NE(std::string(error.what()).find("writableDir"), std::string::npos);
                throw;
            }
        },
        std::invalid_argument);
    EXPECT_EQ(Engine::currentOrNull(), nullptr);
}

}  // namespace

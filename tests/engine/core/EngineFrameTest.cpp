// The engine object on the real headless backend: what a frame does in which order,
// tasks posted from other threads, screenshots and the one-engine rule.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "ProbeLayer.h"
#include "ProbeNode.h"
#include "ScratchDir.h"
#include "engine/actions/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/ColorRect.h"
#include "engine/scene/Menu.h"

using namespace engine;

namespace {

// Runs the engine itself: one frame's order of work, tasks handed over from other threads, the
// pixels of a drawn frame, and the start and end of an engine's life. Tests on the fixture share
// its engine and step it by hand. The lifetime tests build engines of their own, because they need
// to begin with none or to watch one go. In the last group hooks in the destructors of a backend,
// an application and a node start a second engine while the first is closing, and a locked list of
// notes records the order.
class EngineFrameTest : public EngineTest {};

TEST_F(EngineFrameTest, FrameRunsTasksThenTouchesThenActionsThenUpdates) {
    auto* layer = runLayer(makeRef<varnok_test::ProbeLayer>());
    std::vector<std::string> order;
    RefPtr<varnok_test::ProbeNode> probe = makeRef<varnok_test::ProbeNode>();
    probe->onUpdate = [&](varnok_test::ProbeNode&) { order.push_back("update"); };
    probe->scheduleUpdate();
    layer->addChild(probe);
    RefPtr<TouchListener> listener = TouchListener::create();
    listener->onTouchesBegan = [&](const std::vector<Touch*>&) { order.push_back("touch"); };
    layer->addTouchListener(listener);
    // Lets the scene settle for one frame; clearing the list afterwards leaves just the next
    // frame's work in it.
    step();
    order.clear();

    // The work is queued as action, task, touch, which is not the order expected below, so the
    // result must come from the frame and not from the queueing.
    probe->runAction(CallFunc::create([&] { order.push_back("action"); }));
    std::thread poster([this, &order] { engine().post([&order] { order.push_back("task"); }); });
    // Joining first makes sure the task is posted before the frame starts.
    poster.join();
    engine().events().injectTouchBegan(0, {5, 5});
    step();
    EXPECT_EQ(order, (std::vector<std::string>{"task", "touch", "action", "update"}));
}

// A host's SDK answers on threads of its own while frames run: every task must run once,
// on the main thread, at the start of a frame, however the posts and the frames interleave.
TEST_F(EngineFrameTest, TasksPostedFromManyThreadsWhileFramesRunEachRunOnceOnTheMainThread) {
    constexpr int kThreads = 4;
    constexpr int kPostsEach = 2500;
    const std::thread::id mainThread = std::this_thread::get_id();
    // Plain ints without a lock: the tasks should all run on the main thread, so two of them
    // cannot write at once.
    std::vector<int> runs(kThreads * kPostsEach, 0);
    int offMainThread = 0;
    std::atomic<int> posted{0};
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        posters.emplace_back([&, t] {
            for (int i = 0; i < kPostsEach; ++i) {
                // Gives each post a slot of its own: post 7 of thread 2 is 2 * 2500 + 7 = 5007.
                const int id = t * kPostsEach + i;
                // id is copied because the task may run after the loop has moved on. The rest is
                // taken by reference and lives until the test ends, after the last task has run.
                Engine::runOnMainThread([&, id] {
                    ++runs[id];
                    if (std::this_thread::get_id() != mainThread) ++offMainThread;
                });
                // Counted after the post, so once the main loop sees 10000 every task has been
                // handed over.
                ++posted;
            }
        });
    }
    while (posted < kThreads * kPostsEach) updateOnly();
    for (std::thread& poster : posters) poster.join();
    // Tasks posted after the last frame had taken its share are still waiting; one more frame runs
    // them.
    updateOnly();
    EXPECT_EQ(offMainThread, 0);
    for (int id = 0; id < kThreads * kPostsEach; ++id) ASSERT_EQ(runs[id], 1) << "task " << id;
    int atOnce = 0;
    Engine::runOnMainThread([&] { ++atOnce; });
    EXPECT_EQ(atOnce, 1) << "on the main thread a task runs at once";
}

// A host's answer before the first engine, between two or after the last has no game thread
// to wait for; run on the caller's thread it would race the next game's start.
TEST(EngineLifetimeTest, ATaskForTheMainThreadWithNoEngineIsDropped) {
    // The test means something only while no engine lives, so it stops here if an earlier one was
    // left behind.
    ASSERT_EQ(Engine::currentOrNull(), nullptr);
    int runs = 0;
    Engine::runOnMainThread([&] { ++runs; });
    // Tries the same from a second thread. The join makes reading runs below free of a race.
    std::thread([&] { Engine::runOnMainThread([&] { ++runs; }); }).join();
    EXPECT_EQ(runs, 0);
}

TEST_F(EngineFrameTest, ScreenshotShowsTheDrawnSceneTheRightWayUp) {
    auto* layer = runLayer(makeRef<varnok_test::ProbeLayer>());
    RefPtr<ColorRect> red = ColorRect::create(Color3B{255, 0, 0}, Size(100, 100));
    layer->addChild(red);  // the bottom-left corner of the screen
    step();
    const Image frame = engine().renderer().readFrame();
    ASSERT_EQ(frame.width, 1136);
    ASSERT_EQ(frame.height, 640);
    auto pixel = [&](int x, int yFromTop) {
        // Rows of the frame start at the top while the scene's y starts at the bottom, and a pixel
        // takes four bytes. Pixel (50, 590) begins at byte (590 * 1136 + 50) * 4 and lies 50 above
        // the bottom edge, inside the red square.
        return &frame.rgba[(static_cast<size_t>(yFromTop) * frame.width + x) * 4];
    };
    EXPECT_EQ(pixel(50, 590)[0], 255) << "red near the bottom-left";
    EXPECT_EQ(pixel(50, 50)[0], 0) << "black near the top-left";

    const std::string path = writableDir() + "/shot.png";
    EXPECT_TRUE(engine().saveScreenshot(path));
    EXPECT_GT(std::filesystem::file_size(path), 0u);
}

TEST_F(EngineFrameTest, SplitRowsUncoversTheNewSceneRowByRow) {
    auto coloured = [](Color3B colour) {
        RefPtr<Scene> scene = Scene::create();
        scene->addChild(ColorRect::create(colour, Size(1136, 640)));
        return scene;
    };
    runScene(coloured(Color3B{255, 0, 0}));
    step();
    director().replaceSceneWithSplitRows(coloured(Color3B{0, 0, 255}), 0.7f);
    step(21);  // half way: every row has slid half the screen's width
    const Image frame = engine().renderer().readFrame();
    ASSERT_EQ(frame.width, 1136);
    auto red = [&](int x, int yFromTop) {
        // The red channel alone tells the scenes apart: 255 in the old red one, 0 in the new blue
        // one.
        return frame.rgba[(static_cast<size_t>(yFromTop) * frame.width + x) * 4];
    };
    // Half of 1136 is 568, so x 300 now shows what was at 868. The middle row moved the other way,
    // and x 900 there shows what was at 332.
    EXPECT_EQ(red(300, 100), 255) << "the top row went left: its old right half is on the left";
    EXPECT_EQ(red(900, 100), 0) << "and the new scene shows where it was";
    EXPECT_EQ(red(300, 320), 0) << "the middle row went right";
    EXPECT_EQ(red(900, 320), 255);
}

TEST_F(EngineFrameTest, ButtonFromTheGamesSheetShowsItsPressedPictureWhileHeld) {
    // The button names its pictures by their names in this sheet, so the sheet is loaded before
    // the button is made.
    loadSheets({"res/ui_play"});
    auto* layer = runLayer(makeRef<varnok_test::ProbeLayer>());
    int pressed = 0;
    RefPtr<ImageButton> pause = ImageButton::create("pause button.png", "pause button2.png",
                                                    [&](ImageButton*) { ++pressed; });
    pause->setPosition(1000, 560);
    layer->addChild(Menu::create({pause}));
    step();
    // A size above zero shows that the picture was found.
    EXPECT_GT(pause->getContentSize().width, 0);
    press(1000, 560);
    // The node found is the button itself: it changes its own picture while held and does not
    // cover itself with a second node.
    EXPECT_EQ(findNodeShowing("pause button2.png"), pause.get());
    release(1000, 560);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(findNodeShowing("pause button.png"), pause.get());
    EXPECT_EQ(engine().log().errorCount(), 0u);
}

TEST_F(EngineFrameTest, IdleOnlyWhenNoTransitionOrTaskIsPending) {
    runScene(Scene::create());
    step();
    EXPECT_TRUE(engine().isIdle());
    // Even an empty task counts as pending until a frame has run it.
    engine().post([] {});
    EXPECT_FALSE(engine().isIdle());
    step();
    EXPECT_TRUE(engine().isIdle());
    director().replaceSceneWithFade(Scene::create(), 0.7f);
    EXPECT_FALSE(engine().isIdle());
    // Returns how many frames it stepped, here the whole 0.7 s fade.
    EXPECT_EQ(stepUntilIdle(), 42);
}

TEST_F(EngineFrameTest, EngineIsReachableWhileItLives) {
    EXPECT_EQ(Engine::currentOrNull(), &engine());
    EXPECT_EQ(&Engine::current(), &engine());
}

// A second engine while one lives is refused by an exception, and the first stays current.
TEST(EngineLifetimeTest, SecondEngineIsRefused) {
    ScratchDir folder("second");
    EngineOptions options;
    options.writableDir = folder.path().string();
    options.designSize = {1136, 640};
    options.echoLog = false;
    Engine first(options, varnok_test::FakeBackend::make);
    try {
        Engine second(options, varnok_test::FakeBackend::make);
        ADD_FAILURE() << "a second engine was made";
    } catch (const EngineAlreadyRunning& error) {
        EXPECT_NE(std::string(error.what()).find("only one may live at a time"), std::string::npos)
            << error.what();
    }
    // The refused constructor must leave the record of the current engine alone.
    EXPECT_EQ(Engine::currentOrNull(), &first);
}

// A host that starts a game while the last one is closing (an activity started again as the
// old one ends): the new engine waits until the old one is wholly gone, its backend (which
// closes SDL and its libraries) last, and only then is built, its own backend made after
// that. Each row starts the second engine from another thread at one step of the first
// one's end and holds that step 100 ms.
enum class EndStep { Application, Scenes, Backend };

struct EndStepCase {
    const char* name;
    EndStep step;
};

void PrintTo(const EndStepCase& c, std::ostream* out) { *out << c.name; }

// Holds what both threads use: a folder for each engine, the second engine's thread and the list
// of notes. The test body joins the thread, so these members outlive everything that thread
// touches.
class StartWhileEndingTest : public ::testing::TestWithParam<EndStepCase> {
protected:
    // What happened, in order, from both threads.
    void note(const std::string& what) {
        std::lock_guard<std::mutex> lock(mutex_);
        events_.push_back(what);
    }
    std::vector<std::string> events() {
        // Returns a copy made under the lock, so the caller compares a list that no longer
        // changes.
        std::lock_guard<std::mutex> lock(mutex_);
        return events_;
    }

    EngineOptions options(const std::string& folder) const {
        EngineOptions o;
        o.writableDir = folder;
        o.designSize = {1136, 640};
        o.echoLog = false;
        return o;
    }

    // From inside the first engine's end: the second engine starts on a thread of its own.
    void startSecondAndHold() {
        second_ = std::thread([this] {
            try {
                Engine engine(options(secondFolder_.path().string()),
                              [this](const BackendOptions& asked) {
                                  // Noted before the backend is made, so the note marks the
                                  // earliest moment the second engine gets that far.
                                  note("second's backend made");
                                  return varnok_test::FakeBackend::make(asked);
                              });
                // The second engine is still alive here and ends with the try block, so none is
                // left once the thread has been joined.
                note("second built");
            } catch (const std::exception& e) {
                // An exception leaving a thread's function would end the whole process. As a note
                // it shows up in the compared list with its reason.
                note(std::string("second refused: ") + e.what());
            }
        });
        // Gives the second engine 100 ms to go wrong: if it did not wait, its notes would come
        // before "step held".
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        note("step held");
    }

    ScratchDir firstFolder_{"ending-first"};
    ScratchDir secondFolder_{"ending-second"};
    std::thread second_;
    std::mutex mutex_;
    std::vector<std::string> events_;
};

struct HookedBackend : varnok_test::FakeBackend {
    std::function<void()> atEnd;
    std::function<void()> closed;
    // Runs before the base backend's destructor, first the hold and then the closing note. closed
    // is called without a check, so it must be set on every instance.
    ~HookedBackend() override {
        if (atEnd) atEnd();
        closed();
    }
};

struct HookedApplication : Application {
    std::function<void()> atEnd;
    ~HookedApplication() override {
        if (atEnd) atEnd();
    }
    bool onLaunch() override { return true; }
    void onEnterBackground() override {}
    void onEnterForeground() override {}
};

// Its hook fires when the last reference to the node goes, which happens while the engine gives up
// its scenes.
struct HookedNode : Node {
    std::function<void()> atEnd;
    ~HookedNode() override {
        if (atEnd) atEnd();
    }
};

TEST_P(StartWhileEndingTest, TheNextEngineWaitsUntilTheLastIsGone) {
    const EndStep step = GetParam().step;
    // Only the hook that matches the row's step gets this, so the second engine is started once
    // per row.
    auto hold = [this] { startSecondAndHold(); };
    {
        Engine first(options(firstFolder_.path().string()), [&](const BackendOptions&) {
            auto backend = std::make_unique<HookedBackend>();
            if (step == EndStep::Backend) backend->atEnd = hold;
            backend->closed = [this] { note("backend closed"); };
            return backend;
        });
        auto app = std::make_unique<HookedApplication>();
        if (step == EndStep::Application) app->atEnd = hold;
        first.setApplication(std::move(app));
        RefPtr<Scene> scene = Scene::create();
        // These locals are declared after the engine and so go before it. The director then holds
        // the last reference to the scene, and the node dies during the engine's end, not earlier.
        RefPtr<HookedNode> node = makeRef<HookedNode>();
        if (step == EndStep::Scenes) node->atEnd = hold;
        scene->addChild(node);
        first.director().runWithScene(scene);
        first.stepFrame();
    }
    // Shows that the hook fired; joining a thread that was never started would throw.
    ASSERT_TRUE(second_.joinable());
    second_.join();
    // The list is the same for every row: whichever step is held, the first backend closes before
    // the second is made.
    EXPECT_EQ(events(), (std::vector<std::string>{"step held", "backend closed",
                                                  "second's backend made", "second built"}));
    EXPECT_EQ(Engine::currentOrNull(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Steps, StartWhileEndingTest,
                         ::testing::Values(EndStepCase{"WhileItsApplicationGoes",
                                                       EndStep::Application},
                                           EndStepCase{"WhileItsScenesGo", EndStep::Scenes},
                                           EndStepCase{"WhileItsBackendCloses", EndStep::Backend}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EngineOptionsTest, AMissingRequiredOptionIsRefusedByName) {
    ScratchDir folder("options");
    struct Case {
        const char* field;
        std::string writableDir;
        Size designSize;
    };
    // Each row spoils one option and keeps the other valid, so the error can only be about the
    // named field. The last row shows that a single zero side is enough to refuse the size.
    const Case cases[] = {{"writableDir", "", {1136, 640}},
                          {"designSize", folder.path().string(), {}},
                          {"designSize", folder.path().string(), {1136, 0}}};
    for (const Case& c : cases) {
        EngineOptions options;
        options.writableDir = c.writableDir;
        options.designSize = c.designSize;
        try {
            Engine engine(options, varnok_test::FakeBackend::make);
            ADD_FAILURE() << "an engine without " << c.field << " was made";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(c.field), std::string::npos) << error.what();
        }
        // An engine refused while being built must not stay behind as the current one, or the next
        // row would not start clean.
        EXPECT_EQ(Engine::currentOrNull(), nullptr);
    }
}

}  // namespace

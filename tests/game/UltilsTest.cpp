// The shared helpers: frame names, the random sources, the sheet preloader, the small
// geometry and text helpers, the shake, the screenshot and the scene change.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "FightTest.h"
#include "engine/actions/Actions.h"
#include "engine/base/ResourceError.h"
#include "engine/cache/SpriteFrameCache.h"
#include "engine/scene/BatchNode.h"
#include "game/SplashScene.h"
#include "game/Ultils.h"

using engine::Vec2;

// Calls the static helpers directly and checks their results, or their effect on nodes, the log
// and the audio record. Tests that need enemy frames use this fixture, where those frames can be
// used at once. The text and geometry helpers are plain tests without an engine, and the preloader
// has a fixture of its own. Helpers that work over time are driven frame by frame, so the number
// of updates in a test belongs to what it checks.
class UltilsTest : public FightTest {};

TEST_F(UltilsTest, AnimationFramesAreNumberedFromOneWithoutPadding) {
    struct Case {
        const char* prefix;
        int count;
        std::vector<std::pair<int, std::string>> expected;  // index -> frame name
    };
    const Case cases[] = {
        {"enemy-3-attack2", 7, {{0, "enemy-3-attack21.png"}, {6, "enemy-3-attack27.png"}}},
        {"combo000",
         18,
         {{0, "combo0001.png"},
          {8, "combo0009.png"},
          {9, "combo00010.png"},
          {17, "combo00018.png"}}},
    };
    // The number is the index plus one, put straight after the prefix. Index 9 of "combo000" gives
    // "combo00010.png", so the zeros belong to the prefix and the name grows by a digit. Seven
    // frames of 0.05 s last 0.35 s.
    for (const Case& c : cases) {
        auto animate = Ultils::getAnimation(c.prefix, c.count, 0.05f, 1);
        const auto& frames = animate->animation()->frames();
        ASSERT_EQ(frames.size(), static_cast<size_t>(c.count)) << c.prefix;
        for (const auto& [index, name] : c.expected)
            EXPECT_EQ(frames[index]->name(), name) << c.prefix;
        EXPECT_NEAR(animate->duration(), c.count * 0.05, 1e-6) << c.prefix;
    }
}

TEST_F(UltilsTest, AnimationWithAMissingFrameNamesIt) {
    try {
        // The case above uses seven frames of this prefix; asking for eight reaches a name that no
        // sheet has.
        Ultils::getAnimation("enemy-3-attack2", 8, 0.05f, 1);
        FAIL() << "no error for a frame no sheet holds";
    } catch (const engine::ResourceError& error) {
        EXPECT_EQ(error.resource(), "enemy-3-attack28.png");
    }
}

TEST_F(UltilsTest, AnimationKeepsItsLastFrameWhenItEnds) {
    auto sprite = engine::Sprite::createWithFrameName("enemy-3-idle1.png");
    runLayer(engine::Layer::create())->addChild(sprite);
    sprite->runAction(Ultils::getAnimation("enemy-3-hit", 3, 0.05f, 1));
    // Three frames of 0.05 s take 0.15 s, or 9 updates at 60 a second, so the animation is long
    // over and the sprite must still show frame 3.
    updateOnly(30);
    EXPECT_EQ(sprite->shownFrameName(), "enemy-3-hit3.png");
}

TEST_F(UltilsTest, RandomNumberReachesBothBoundsAndNothingElse) {
    std::set<int> seen;
    // With five possible values, 500 draws miss a given one with a chance of 0.8 to the power of
    // 500, so a missing bound means an error and not bad luck.
    for (int i = 0; i < 500; ++i) seen.insert(Ultils::getRandomNumber(0, 4));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4}));
    for (int i = 0; i < 50; ++i) ASSERT_EQ(Ultils::getRandomNumber(1, 1), 1);
    for (int i = 0; i < 200; ++i) {
        const int n = Ultils::getRandomNumber(-3, 2);
        ASSERT_TRUE(n >= -3 && n <= 2) << n;
    }
}

TEST_F(UltilsTest, RandomFloatStaysBetweenItsBounds) {
    // Equal bounds must give back exactly that value, without any rounding.
    for (int i = 0; i < 50; ++i) ASSERT_EQ(Ultils::randomFloatBetween(0.7f, 0.7f), 0.7f);
    for (int i = 0; i < 500; ++i) {
        const float f = Ultils::randomFloatBetween(0.7f, 1.5f);
        ASSERT_TRUE(f >= 0.7f && f <= 1.5f) << f;
    }
}

TEST_F(UltilsTest, SeedingRepeatsBothSources) {
    // Takes from the two sources in turn, so a seed that reset only one of them would show in the
    // list. Whole numbers up to 1000000 fit a float exactly, so the cast loses nothing.
    auto draw = [] {
        std::vector<float> values;
        for (int i = 0; i < 20; ++i) {
            values.push_back(static_cast<float>(Ultils::getRandomNumber(1, 1000000)));
            values.push_back(Ultils::randomFloatBetween(0.0f, 1.0f));
        }
        return values;
    };
    Ultils::seedRandom(42);
    const std::vector<float> first = draw();
    // The sources have moved on by 20 draws each, so the same list can come back only if seeding
    // starts both again.
    Ultils::seedRandom(42);
    EXPECT_EQ(draw(), first);
    Ultils::seedRandom(43);
    EXPECT_NE(draw(), first);
}

TEST(UltilsTextTest, ClockTexts) {
    // Minutes are not carried into hours: 605 is 10 * 60 + 5, and 6000 seconds give 100 minutes
    // with three digits.
    const std::pair<int, const char*> cases[] = {
        {0, "00:00"}, {59, "00:59"}, {60, "01:00"}, {605, "10:05"}, {6000, "100:00"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(Ultils::convertIntToClock(seconds), text) << seconds;
}

TEST(UltilsGeometryTest, DirectionsIncludingTheDiagonals) {
    // The expected codes are 0 for up, 1 for left, 2 for right and 3 for down, with 0 for no
    // movement as well. On a diagonal the upper two go sideways, (1, 1) to 2 and (-1, 1) to 1,
    // while both lower ones count as down.
    const std::pair<Vec2, int> cases[] = {{{0, 0}, 0},  {{0, 5}, 0},   {{-5, 0}, 1},
                                          {{5, 0}, 2},  {{0, -5}, 3},  {{1, 1}, 2},
                                          {{-1, 1}, 1}, {{-1, -1}, 3}, {{1, -1}, 3}};
    for (const auto& [v, code] : cases)
        EXPECT_EQ(Ultils::convertToDirection(v), code) << "(" << v.x << ", " << v.y << ")";
}

TEST(UltilsGeometryTest, DistanceAndTriangleArea) {
    // The sides are 3 and 4, so the distance is 5.
    EXPECT_FLOAT_EQ(Ultils::distanceBetween2Point({1, 1}, {4, 5}), 5.0f);
    // Either winding gives the same, positive area.
    EXPECT_FLOAT_EQ(Ultils::getTriangleArea({0, 0}, {4, 0}, {0, 3}), 6.0f);
    EXPECT_FLOAT_EQ(Ultils::getTriangleArea({0, 0}, {0, 3}, {4, 0}), 6.0f);
}

// The preload tests count the loads and the newly registered frames, so the sheets must not be
// loaded before they begin.
class UltilsPreloadTest : public EngineTest {};

TEST_F(UltilsPreloadTest, SheetsLoadInOrderAndCallBackOnceAfterTheLast) {
    auto* layer = runLayer(engine::Layer::create());
    int calls = 0;
    Ultils::preLoadSpriteFrameCacheFromList(layer, {"res/player", "res/enemy"}, [&] {
        ++calls;
        // Both sheets are in when the callback runs.
        EXPECT_TRUE(engine().frames().hasFrame("mainchar-kiem-idle1.png"));
        EXPECT_TRUE(engine().frames().hasFrame("enemy-1-idle1.png"));
    });
    // The helper returns before the sheets are in; the callback has to wait for later frames.
    EXPECT_EQ(calls, 0);
    stepUntilIdle();
    // Three extra updates give a wrong second call the chance to show itself.
    updateOnly(3);
    EXPECT_EQ(calls, 1);

    std::vector<std::string> loads;
    for (const std::string& line : logLines())
        if (line.find("Load ") != std::string::npos) loads.push_back(line);
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_NE(loads[0].find("Load res/player"), std::string::npos);
    EXPECT_NE(loads[1].find("Load res/enemy"), std::string::npos);

    int batches = 0;
    for (const auto& child : layer->getChildren()) {
        // The layer may have other children, so only batch nodes are counted. One is expected for
        // each sheet, empty and with room for 29.
        auto* batch = dynamic_cast<engine::BatchNode*>(child.get());
        if (!batch) continue;
        ++batches;
        EXPECT_EQ(batch->capacity(), 29);
        EXPECT_TRUE(batch->getChildren().empty());
    }
    EXPECT_EQ(batches, 2);
}

// The home screen's seven sheets, frame by frame: "Load %s" for the first at once, then in
// each later frame one completion (its frames registered, its batch node added) and, made by
// that completion, the "Load %s" of the next; the callback once, on the main thread, in the
// frame of the last completion, with everything in. Nothing runs ahead of the chain.
TEST_F(UltilsPreloadTest, TheHomeSheetsCompleteOneAFrameInListOrderEachAskedForByTheOneBefore) {
    auto* layer = runLayer(engine::Layer::create());
    const std::vector<std::string>& sheets = SplashScene::interfaceSheets();
    const std::thread::id mainThread = std::this_thread::get_id();
    // Cuts off whatever the log puts before "Load ", so the lines can be compared whole.
    auto loadLines = [&] {
        std::vector<std::string> loads;
        for (const std::string& line : logLines())
            if (line.find("Load ") != std::string::npos)
                loads.push_back(line.substr(line.find("Load ")));
        return loads;
    };
    // Lists the batch nodes in child order, which is the order in which they were added. Each is
    // named by its picture, the sheet's name with ".png".
    auto batches = [&] {
        std::vector<std::string> pictures;
        for (const auto& child : layer->getChildren())
            if (auto* batch = dynamic_cast<engine::BatchNode*>(child.get()))
                pictures.push_back(batch->texture()->name());
        return pictures;
    };
    // One entry per call, holding the number of batches present at that moment, so a single list
    // records both how often and how late the callback ran.
    std::vector<size_t> callbackSaw;
    Ultils::preLoadSpriteFrameCacheFromList(layer, sheets, [&] {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        callbackSaw.push_back(batches().size());
    });

    std::vector<std::string> expectedLoads = {"Load " + sheets[0]};
    std::vector<std::string> expectedBatches;
    size_t framesRegistered = engine().frames().size();
    EXPECT_EQ(loadLines(), expectedLoads) << "the first sheet is asked for at once";
    // In the first round one update must finish sheets[0] and ask for sheets[1]. In the last round
    // a batch is added but no further load is made, and only then may the callback have run.
    for (size_t done = 0; done < sheets.size(); ++done) {
        updateOnly();
        expectedBatches.push_back(sheets[done] + ".png");
        if (done + 1 < sheets.size()) expectedLoads.push_back("Load " + sheets[done + 1]);
        EXPECT_EQ(batches(), expectedBatches) << "frame " << done + 1;
        EXPECT_EQ(loadLines(), expectedLoads) << "frame " << done + 1;
        // Compared with the count after the previous sheet, so frames registered early would leave
        // nothing to grow by and fail here.
        EXPECT_GT(engine().frames().size(), framesRegistered)
            << sheets[done] << "'s frames come with its completion";
        framesRegistered = engine().frames().size();
        EXPECT_EQ(callbackSaw.size(), done + 1 == sheets.size() ? 1u : 0u) << "frame " << done + 1;
    }
    // The braces make a list with one element whose value is the number of sheets, not a list of
    // that length.
    EXPECT_EQ(callbackSaw, std::vector<size_t>{sheets.size()})
        << "once, after the last sheet's batch";
    updateOnly(3);
    EXPECT_EQ(loadLines().size(), sheets.size());
    EXPECT_EQ(callbackSaw.size(), 1u);
}

TEST_F(UltilsPreloadTest, ALayerGoneBeforeItsSheetsIsNeverCalledBack) {
    auto layer = engine::Layer::create();
    bool called = false;
    // The layer is not run, so this test's own pointer is what keeps it, and the helper receives a
    // bare pointer.
    Ultils::preLoadSpriteFrameCacheFromList(layer.get(), {"res/player", "res/enemy"},
                                            [&] { called = true; });
    layer = nullptr;  // the screen is left while its first sheet is still decoding
    // Lets the outstanding work finish with the layer gone, which is when a late callback would
    // come.
    stepUntilIdle();
    updateOnly(3);
    EXPECT_FALSE(called);
}

TEST_F(UltilsTest, ShakeEndsWhereItBegan) {
    auto* layer = runLayer(engine::Layer::create());
    auto node = engine::Node::create();
    node->setPosition(100, 200);
    layer->addChild(node);
    Ultils::vibrateScreen(node.get());
    updateOnly(2);
    // After two updates the node must be off its place, otherwise a shake that did nothing would
    // pass the checks at the end.
    EXPECT_GT(node->getPositionY(), 200.0f);
    updateOnly(13);  // 0.25 s in all
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // The height has been moved and returned, so a small rounding error is allowed. The x position
    // must not be touched, so it is compared exactly.
    EXPECT_NEAR(node->getPositionY(), 200.0f, 1e-4);
    EXPECT_EQ(node->getPositionX(), 100.0f);
}

TEST_F(UltilsTest, ScreenshotGoesToTheWritableFolder) {
    runLayer(engine::Layer::create())
        ->addChild(engine::Sprite::createWithFrameName("enemy-3-idle1.png"));
    step();
    Ultils::captureScreen();
    EXPECT_TRUE(std::filesystem::exists(writableDir() + "/screenshot.png"));
}

TEST_F(UltilsTest, SceneChangeFadesOverSevenTenthsOfASecond) {
    runLayer(engine::Layer::create());
    auto next = engine::Scene::create();
    Ultils::changeScene(next);
    step();
    EXPECT_TRUE(director().isInTransition());
    // At 60 frames a second 0.7 s are 42 frames. With the step above this makes 46, just past the
    // end of the fade.
    step(45);
    EXPECT_FALSE(director().isInTransition());
    EXPECT_EQ(director().getRunningScene(), next.get());
}

TEST_F(UltilsTest, PlaySoundStopsTheOthersAndIgnoresTheSwitch) {
    Ultils::playSound("sounds/click.mp3");
    const auto& requests = audioRequests();
    // Stopping comes first and playing second; the other way round the new sound would be cut off
    // too. The size is asserted because both entries are read by index.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].kind, engine::AudioRequest::Kind::StopAllEffects);
    EXPECT_EQ(requests[1].kind, engine::AudioRequest::Kind::PlayEffect);
    EXPECT_EQ(requests[1].file, "sounds/click.mp3");
    EXPECT_FALSE(requests[1].loop);
}

// The launch hook (view, reminder, interstitial, sounds, home screen), the reminder delay
// and the background/foreground hooks.
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "FakeBackend.h"
#include "ScratchDir.h"
#include "ScreenTest.h"
#include "app/GameApp.h"
#include "app/GameBoot.h"
#include "game/SplashScene.h"
#include "game/TutorialScene.h"

using engine::AudioRequest;
using engine::HostArg;

namespace {

// Sets the process's time zone for one test and puts the old one back.
class ZoneGuard {
public:
    explicit ZoneGuard(const char* zone) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZoneGuard() {
        if (old_)
            setenv("TZ", old_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> old_;
};

std::time_t localTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

}  // namespace

TEST(ReminderDelayTest, CountsWholeSecondsToTheNextHalfPastNine) {
    ZoneGuard utc("UTC");
    struct Case {
        int hour, minute, second;
        int expected;
    } cases[] = {
        {21, 29, 59, 1},  {21, 30, 0, 0},      {21, 30, 1, 86399},
        {0, 0, 0, 77400}, {23, 59, 59, 77401}, {12, 15, 30, 33270},
    };
    for (const Case& c : cases) {
        const std::time_t now = localTime(2024, 6, 1, c.hour, c.minute, c.second);
        EXPECT_EQ(GameApp::reminderDelaySeconds(now), c.expected)
            << "at " << c.hour << ":" << c.minute << ":" << c.second;
    }
}

// On the evening before the clocks change the next 21:30 is 22.5 or 24.5 hours away, but a
// time already past gets a flat day, so that reminder comes an hour late or early.
TEST(ReminderDelayTest, AddsAFlatDayAcrossADaylightSavingChange) {
    if (!std::filesystem::exists("/usr/share/zoneinfo/Europe/Berlin")) GTEST_SKIP() << "no tzdata";
    ZoneGuard berlin("Europe/Berlin");
    EXPECT_EQ(GameApp::reminderDelaySeconds(localTime(2024, 3, 30, 22, 0, 0)), 86400 - 1800);
    EXPECT_EQ(GameApp::reminderDelaySeconds(localTime(2024, 10, 26, 22, 0, 0)), 86400 - 1800);
}

class GameAppTest : public ScreenTest {};

TEST_F(GameAppTest, LaunchReplansTheReminderThenAsksForAnInterstitial) {
    ZoneGuard utc("UTC");
    launchAt(localTime(2024, 6, 1, 21, 0, 0));

    const auto calls =
        hostCalls({"cancelLocalNotification", "showLocalNotification", "loadInterstitial"});
    ASSERT_EQ(calls.size(), 3u);
    for (const auto& call : calls) EXPECT_EQ(call.classPath, VARNOK_ACTIVITY_CLASS);
    EXPECT_EQ(calls[0].method, "cancelLocalNotification");
    EXPECT_EQ(calls[0].signature, "(I)V");
    EXPECT_EQ(calls[0].args, (std::vector<HostArg>{1}));
    EXPECT_EQ(calls[1].method, "showLocalNotification");
    EXPECT_EQ(calls[1].signature, "(Ljava/lang/String;II)V");
    EXPECT_EQ(calls[1].args,
              (std::vector<HostArg>{std::string("Help Brasko to Kill the Bandits of NEW YORK!!!"),
                                    1800, 1}));
    EXPECT_EQ(calls[2].method, "loadInterstitial");
    EXPECT_EQ(calls[2].signature, "()V");
}

// A host that keeps pending reminders by identifier, as the notification service does.
TEST_F(GameAppTest, RelaunchingLeavesOneReminderPending) {
    std::map<int, int> pending;  // identifier -> delay
    hostTable().registerMethod(
        VARNOK_ACTIVITY_CLASS, "cancelLocalNotification", "(I)V",
        [&](const std::vector<HostArg>& args) { pending.erase(std::get<int>(args[0])); });
    hostTable().registerMethod(VARNOK_ACTIVITY_CLASS, "showLocalNotification",
                               "(Ljava/lang/String;II)V", [&](const std::vector<HostArg>& args) {
                                   pending.emplace(std::get<int>(args[2]), std::get<int>(args[1]));
                               });
    launchAt(std::time(nullptr));
    engine().application()->onLaunch();
    settle();
    EXPECT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending.count(1), 1u);
}

TEST_F(GameAppTest, LaunchSetsTheViewPreloadsTheEffectsAndShowsTheHomeScreen) {
    launchAt(std::time(nullptr));

    EXPECT_EQ(director().getVisibleSize(), engine::Size(1136, 640));
    EXPECT_DOUBLE_EQ(director().getAnimationInterval(), 1.0 / 60);
    std::vector<std::string> preloaded;
    for (const AudioRequest& r : audioRequests())
        if (r.kind == AudioRequest::Kind::PreloadEffect) preloaded.push_back(r.file);
    EXPECT_EQ(preloaded,
              (std::vector<std::string>{"sounds/attack1.mp3", "sounds/attack2.mp3",
                                        "sounds/block.mp3", "sounds/click.mp3", "sounds/combo.mp3",
                                        "sounds/done_reward.mp3", "sounds/loose.mp3"}));
    // Then every sound the game names is checked, the music included, before the first frame.
    std::vector<std::string> checked;
    for (const AudioRequest& r : audioRequests()) {
        if (r.kind == AudioRequest::Kind::CheckFile) {
            checked.push_back(r.file);
        } else if (r.kind == AudioRequest::Kind::PreloadEffect) {
            EXPECT_TRUE(checked.empty()) << "checked before the preloads were done";
        }
    }
    std::vector<std::string> named = preloaded;
    named.push_back("sounds/background.mp3");
    EXPECT_EQ(checked, named);
    ASSERT_NE(runningScreen<SplashScene>(), nullptr);
    EXPECT_NE(findNodeShowing("play button.png"), nullptr) << "the home screen was not built";
}

// The engine asks the application before it makes the view, and makes the view with what
// it was told: full colour with alpha, a 24-bit depth and an 8-bit stencil buffer.
TEST(GameAppSurfaceTest, TheAttributesGameAppStatesReachTheView) {
    ScratchDir scratch("surface");
    varnok_test::FakeBackend* view = nullptr;
    app::GameBoot::Options options;
    options.engine.resourceDir = scratch.path().string();  // nothing is loaded
    options.engine.writableDir = scratch.path().string();
    options.engine.echoLog = false;
    options.makeBackend = [&view](const engine::BackendOptions& made) {
        auto backend = std::make_unique<varnok_test::FakeBackend>(made);
        view = backend.get();
        return backend;
    };
    app::GameBoot boot(std::move(options));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->surfaceAttributes(), (engine::SurfaceAttributes{8, 8, 8, 8, 24, 8}));
    EXPECT_NE(engine::SurfaceAttributes{}, view->surfaceAttributes())
        << "the engine's own choice differs";
}

// Mid-slide on the tutorial: the background freezes the slide where it stands and the
// foreground finishes it, on the same screen, without touching the music.
TEST_F(GameAppTest, BackgroundStopsFramesAndForegroundResumesTheSameScreen) {
    launchAt(std::time(nullptr));
    tapOn("play button.png");
    settle();
    ASSERT_NE(runningScreen<TutorialScene>(), nullptr);
    engine::Node* cardPage = findNodeShowing("cardtut.jpg");
    ASSERT_NE(cardPage, nullptr);
    tapOn("play button.png");
    step(6);
    const float frozenX = cardPage->getPositionX();
    const uint64_t frozenFrame = frame();
    const size_t heard = audioRequests().size();

    engine().enterBackground();
    step(30);
    EXPECT_FALSE(director().isAnimating());
    EXPECT_EQ(frame(), frozenFrame);
    EXPECT_FLOAT_EQ(cardPage->getPositionX(), frozenX);

    engine().enterForeground();
    step(30);
    EXPECT_TRUE(director().isAnimating());
    EXPECT_NE(runningScreen<TutorialScene>(), nullptr);
    EXPECT_FLOAT_EQ(cardPage->getPositionX(), 568 - 1136);
    EXPECT_EQ(audioRequests().size(), heard) << "the lifecycle hooks must not touch the sound";
}

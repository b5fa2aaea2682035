// Every host bridge operation reaches exactly one host method, on the right class, with the
// right name, signature and arguments in the Java method's order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/hostcalls/HostCallTable.h"
#include "game/PlayScene.h"
#include "platform/AppManager.h"
#include "platform/BridgeManager.h"
#include "platform/GoogleAnalyticsAndroidCalls.h"
#include "platform/GoogleAnalyticsBridge.h"
#include "platform/LocalNotification.h"

namespace {

using engine::HostArg;

// Drives the bridge classes against a recording host table and compares what arrives there with a
// table of expected calls. Each row pairs a lambda that performs one operation with the class
// path, method, JNI signature and arguments it should produce; one loop runs the rows and clears
// the record between them. The remaining tests cover what a row can't express: an operation that
// makes no host call, the state the host sees while it is being called, and calls made with no
// engine running.
const std::string kManager = "com/app/manager/AndroidManager";
const std::string kActivity = VARNOK_ACTIVITY_CLASS;

// One row of the table. The operation text is only a label for failure messages, so it may
// describe the case instead of naming a method; the other fields after the lambda are compared
// with the recorded call.
struct Expected {
    const char* operation;
    std::function<void()> call;
    std::string classPath;
    std::string method;
    std::string signature;
    std::vector<HostArg> args;
};

// Rows are independent of one another, so their order doesn't matter. Where the bridge changes
// something on the way, the row states the result: sendScore takes 120 and then the board id, but
// the host gets the id first and 120 second, matching its (String, int) signature. A new bridge
// operation needs a row here to be covered by the loop.
std::vector<Expected> bridgeTable() {
    AppManager* m = AppManager::shared();
    // JNI notation for a method that takes one String and returns nothing, shared by the rows that
    // pass a single text.
    const std::string text = "(Ljava/lang/String;)V";
    return {
        {"vibration", [m] { m->vibration(); }, kManager, "vibration", "()V", {}},
        {"loginGameCenter",
         [m] { m->loginGameCenter(); },
         kManager,
         "gameServicesSignIn",
         "()V",
         {}},
        {"showLeaderBoard", [m] { m->showLeaderBoard(); }, kManager, "showLeaderboards", "()V", {}},
        {"sendScore swaps its arguments",
         [m] { m->sendScore(120, "ABCDEFGHIJ12345678"); },
         kManager,
         "updateTopScoreLeaderboard",
         "(Ljava/lang/String;I)V",
         {std::string("ABCDEFGHIJ12345678"), 120}},
        {"submitAchievement",
         [m] { m->submitAchievement(VARNOK_ACHIEVEMENT_70); },
         kManager,
         "submitAchievement",
         text,
         {std::string(VARNOK_ACHIEVEMENT_70)}},
        {"showAdmob", [m] { m->showAdmob(); }, kManager, "showAdmob", "()V", {}},
        {"hideAdmob", [m] { m->hideAdmob(); }, kManager, "hideAdmob", "()V", {}},
        {"showInterstitialAdmob",
         [m] { m->showInterstitialAdmob(); },
         kManager,
         "showInterstitialAdmob",
         "()V",
         {}},
        {"showInterstitialChartboost",
         [m] { m->showInterstitialChartboost(); },
         kManager,
         "showInterstitialChartboost",
         "()V",
         {}},
        {"openUrl",
         [m] { m->openUrl("https://varnok.example/a b"); },
         kManager,
         "openUrl",
         text,
         {std::string("https://varnok.example/a b")}},
        {"moreGames opens the store search",
         [m] { m->moreGames(); },
         kManager,
         "openUrl",
         text,
         {std::string(VARNOK_STORE_LINK)}},
        {"followTwitter",
         [m] { m->followTwitter(); },
         kManager,
         "openUrl",
         text,
         {std::string(VARNOK_TWITTER_LINK)}},
        {"likeFacebookPage",
         [m] { m->likeFacebookPage(); },
         kManager,
         "openUrl",
         text,
         {std::string(VARNOK_FACEBOOK_LINK)}},
        {"a null link from C is an empty one",
         [] { jniAndroidOpenUrl(nullptr); },
         kManager,
         "openUrl",
         text,
         {std::string()}},
        {"rateMe", [m] { m->rateMe(); }, kManager, "rateApp", "()V", {}},
        {"shareTheGame", [m] { m->shareTheGame(); }, kManager, "shareTheGame", "()V", {}},
        {"showRewardedVideo",
         [m] { m->showRewardedVideo(nullptr); },
         kManager,
         "showVideoChartboost",
         "()V",
         {}},
        {"showBanner", [] { BridgeManager::showBanner(); }, kActivity, "showBanner", "()V", {}},
        {"hideBanner", [] { BridgeManager::hideBanner(); }, kActivity, "hideBanner", "()V", {}},
        {"loadInterstitial",
         [] { BridgeManager::loadInterstitial(); },
         kActivity,
         "loadInterstitial",
         "()V",
         {}},
        {"showInterstitial",
         [] { BridgeManager::showInterstitial(); },
         kActivity,
         "showInterstitial",
         "()V",
         {}},
        {"showStartappBanner",
         [] { BridgeManager::showStartappBanner(); },
         kActivity,
         "showStartappBanner",
         "()V",
         {}},
        {"hideStartappBanner",
         [] { BridgeManager::hideStartappBanner(); },
         kActivity,
         "hideStartappBanner",
         "()V",
         {}},
        {"postOnFacebook",
         [] { BridgeManager::postOnFacebook(); },
         kActivity,
         "postOnFacebook",
         "()V",
         {}},
        {"openWebView",
         [] { BridgeManager::openWebView("https://varnok.example/help"); },
         kActivity,
         "openWebView",
         text,
         {std::string("https://varnok.example/help")}},
        {"rateApp opens its second argument",
         [] { BridgeManager::rateApp("app-id", "https://varnok.example/rate"); },
         kActivity,
         "openWebView",
         text,
         {std::string("https://varnok.example/rate")}},
        {"LocalNotification::show",
         [] { LocalNotification::show("Come back!", 77400, 1); },
         kActivity,
         "showLocalNotification",
         "(Ljava/lang/String;II)V",
         {std::string("Come back!"), 77400, 1}},
        {"LocalNotification::cancel",
         [] { LocalNotification::cancel(1); },
         kActivity,
         "cancelLocalNotification",
         "(I)V",
         {1}},
        {"sendScreenJNI",
         [] { GoogleAnalyticsAndroidCalls::sendScreenJNI("Playing Varnok"); },
         kActivity,
         "sendScreenJNI",
         text,
         {std::string("Playing Varnok")}},
    };
}

class HostBridgesTest : public EngineTest {};

TEST_F(HostBridgesTest, EachOperationMakesItsOneHostCall) {
    for (const Expected& e : bridgeTable()) {
        // Drops the previous row's call; otherwise the second row would already find two calls and
        // fail the count.
        hostTable().clearCalls();
        e.call();
        const auto& calls = hostTable().calls();
        // An assertion, not an expectation, because the lines below index the first call. It ends
        // the whole test, so rows after a wrong count are not tried.
        ASSERT_EQ(calls.size(), 1u) << e.operation;
        EXPECT_EQ(calls[0].classPath, e.classPath) << e.operation;
        EXPECT_EQ(calls[0].method, e.method) << e.operation;
        EXPECT_EQ(calls[0].signature, e.signature) << e.operation;
        // Compares the number of arguments, their order and their values in one go, so swapped
        // arguments fail even when both are present.
        EXPECT_EQ(calls[0].args, e.args) << e.operation;
    }
}

// Counterpart of the sendScreenJNI row in the table: that call reaches the activity, while the
// same text given to sendScreen must leave the record empty.
TEST_F(HostBridgesTest, AnalyticsScreenReportsReachNoHost) {
    GoogleAnalyticsBridge::sendScreen("Playing Varnok");
    EXPECT_TRUE(hostTable().calls().empty());
}

TEST_F(HostBridgesTest, TheRequestingScreenIsKeptAndLoggedBeforeTheHostIsAsked) {
    // Both results start at the failing value, so the test can't pass if the host method is never
    // reached.
    PlayScene* seenByHost = nullptr;
    bool loggedFirst = false;
    // Stands in for the host method and samples the state at the moment of the call. Checking the
    // screen pointer and the log after showRewardedVideo returned would show that both were set,
    // but not that they were set before the host was asked. The locals are captured by reference,
    // so the handler is only valid while this test body runs.
    hostTable().registerMethod(kManager, "showVideoChartboost", "()V",
                               [&](const std::vector<HostArg>&) {
                                   seenByHost = mPlayScene;
                                   loggedFirst = logContains("Zorvik: showRewardedVideo");
                               });
    // The reference keeps the screen alive through the request and the comparison, since only its
    // raw pointer is handed on.
    auto requester = engine::makeRef<PlayScene>();
    AppManager::shared()->showRewardedVideo(requester.get());
    EXPECT_EQ(seenByHost, requester.get());
    EXPECT_TRUE(loggedFirst);
}

// A plain TEST without the engine fixture, as the fixture would start an engine. One operation is
// taken from each of three bridge classes, with a text, no argument and a number; there is no host
// table to inspect, so returning normally is the whole check.
TEST(HostBridgesWithoutEngineTest, CallsDoNothingWhenNoEngineRuns) {
    // Guards the premise: with an engine left over from elsewhere, the calls below would prove
    // nothing about running without one.
    ASSERT_EQ(engine::Engine::currentOrNull(), nullptr);
    AppManager::shared()->moreGames();
    BridgeManager::showBanner();
    LocalNotification::cancel(1);
}

}  // namespace

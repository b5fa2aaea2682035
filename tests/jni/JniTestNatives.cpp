// The native half of the JVM test driver: makes the game's host calls on request, and
// builds a real play screen for the rewarded-video reports. Loaded next to libvarnok.so,
// whose objects it uses, so there is one engine, one AppManager and one mPlayScene.
#include "org_varnok_jnitest_JniBridgeTest.h"

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "app/GameBoot.h"
#include "engine/Engine.h"
#include "engine/cache/SpriteFrameCache.h"
#include "engine/hostcalls/InstallJniHostCalls.h"
#include "game/PlayScene.h"
#include "game/Player.h"
#include "platform/AndroidCalls.h"
#include "platform/AppManager.h"
#include "platform/BridgeManager.h"
#include "platform/GoogleAnalyticsAndroidCalls.h"
#include "platform/GoogleAnalyticsBridge.h"
#include "platform/LocalNotification.h"

namespace {

// Owns the engine from setUp to tearDown; the functions below that use testEngine or playScene
// need a setUp that succeeded.
std::unique_ptr<app::GameBoot> testBoot;
engine::Engine* testEngine = nullptr;  // testBoot's
engine::RefPtr<engine::Scene>
    playScene;  // kept so the screen outlives scene changes we do not make

// 23 characters of address plus 10000 of padding, 10023 in all.
const std::string kLongUrl = "https://varnok.example/" + std::string(10000, 'x');

// Maps the names that the Java driver sends to the calls they make. The table is built on the
// first use and is const afterwards, so lookups can share it and references to its entries stay
// valid.
const std::map<std::string, std::function<void()>>& operations() {
    static const std::map<std::string, std::function<void()>> table = {
        {"vibration", [] { AppManager::shared()->vibration(); }},
        {"loginGameCenter", [] { AppManager::shared()->loginGameCenter(); }},
        {"showLeaderBoard", [] { AppManager::shared()->showLeaderBoard(); }},
        {"sendScore", [] { AppManager::shared()->sendScore(120, VARNOK_LEADERBOARD_ID); }},
        {"submitAchievement",
         [] { AppManager::shared()->submitAchievement(VARNOK_ACHIEVEMENT_10); }},
        {"showAdmob", [] { AppManager::shared()->showAdmob(); }},
        {"hideAdmob", [] { AppManager::shared()->hideAdmob(); }},
        {"showInterstitialAdmob", [] { AppManager::shared()->showInterstitialAdmob(); }},
        {"showInterstitialChartboost", [] { AppManager::shared()->showInterstitialChartboost(); }},
        // e acute, the euro sign and an emoji: two, three and four bytes of UTF-8.
        {"openUrl",
         [] {
             // The hyphens also end the hex escapes: a hex digit directly after one would be read
             // as part of it.
             AppManager::shared()->openUrl(
                 "https://varnok.example/caf\xc3\xa9-\xe2\x82\xac-\xf0\x9f\x98\x80");
         }},
        {"openUrlNull", [] { jniAndroidOpenUrl(nullptr); }},
        {"openLongUrl", [] { AppManager::shared()->openUrl(kLongUrl); }},
        {"moreGames", [] { AppManager::shared()->moreGames(); }},
        {"followTwitter", [] { AppManager::shared()->followTwitter(); }},
        {"likeFacebookPage", [] { AppManager::shared()->likeFacebookPage(); }},
        {"rateMe", [] { AppManager::shared()->rateMe(); }},
        {"shareTheGame", [] { AppManager::shared()->shareTheGame(); }},
        {"showRewardedVideo", [] { AppManager::shared()->showRewardedVideo(nullptr); }},
        {"showBanner", [] { BridgeManager::showBanner(); }},
        {"hideBanner", [] { BridgeManager::hideBanner(); }},
        {"loadInterstitial", [] { BridgeManager::loadInterstitial(); }},
        {"showInterstitial", [] { BridgeManager::showInterstitial(); }},
        {"showStartappBanner", [] { BridgeManager::showStartappBanner(); }},
        {"hideStartappBanner", [] { BridgeManager::hideStartappBanner(); }},
        {"postOnFacebook", [] { BridgeManager::postOnFacebook(); }},
        {"openWebView", [] { BridgeManager::openWebView("https://varnok.example/help"); }},
        {"rateApp", [] { BridgeManager::rateApp("varnok-app-id", "https://varnok.example/rate"); }},
        {"notificationShow",
         [] {
             LocalNotification::show("Help Brasko to Kill the Bandits of NEW YORK!!!", 3600, 1);
         }},
        {"notificationCancel", [] { LocalNotification::cancel(1); }},
        {"sendScreen", [] { GoogleAnalyticsBridge::sendScreen("Playing Varnok"); }},
        {"sendScreenJNI", [] { GoogleAnalyticsAndroidCalls::sendScreenJNI("Playing Varnok"); }},
        {"argumentsNotFittingSignature",
         [] {
             // Goes to the host directly, past AppManager, to pass the int 5 where the signature
             // asks for a String.
             engine::Engine::current().host().callStaticVoid(
                 "com/app/manager/AndroidManager", "openUrl", "(Ljava/lang/String;)V", {5});
         }},
    };
    return table;
}

// Returns a copy, so the JVM's buffer can be released at once. GetStringUTFChars gives null when
// it fails, which becomes an empty string here.
std::string javaText(JNIEnv* env, jstring text) {
    const char* chars = env->GetStringUTFChars(text, nullptr);
    std::string copy = chars ? chars : "";
    if (chars) env->ReleaseStringUTFChars(text, chars);
    return copy;
}

// Runs the named operation; an unknown name is the driver's mistake and throws in Java.
bool runOperation(JNIEnv* env, jstring name, int times) {
    const std::string op = javaText(env, name);
    const auto found = operations().find(op);
    if (found == operations().end()) {
        // ThrowNew only leaves the exception pending and C++ runs on, so the return below is
        // needed to keep from calling through the end iterator.
        env->ThrowNew(env->FindClass("java/lang/IllegalArgumentException"),
                      ("no operation " + op).c_str());
        return false;
    }
    // With zero or a negative count nothing runs, and the result depends only on the exception
    // check.
    for (int i = 0; i < times; ++i) found->second();
    // False means that a Java exception is pending on this thread. It is not cleared, so Java sees
    // it thrown when the native method returns.
    return !env->ExceptionCheck();
}

// Finds the play screen as the first child of the kept scene, anew at each call. Null means no
// scene, a scene without children or a first child of another type, so callers check before use.
PlayScene* playScreen() {
    if (!playScene || playScene->getChildren().empty()) return nullptr;
    return dynamic_cast<PlayScene*>(playScene->getChildren().front().get());
}

// The hero falls in a fight and the player chooses to watch the video.
std::string downAndAskForVideo() {
    // Returns an empty text on success and the reason otherwise; the exported functions hand that
    // text on to Java.
    PlayScene* screen = playScreen();
    if (!screen || !screen->player) return "no play screen is built";
    screen->isFightStarted = true;
    // The health is set to zero directly instead of playing a fight out, and before playerDied, so
    // that the death is handled with a hero who has none left.
    screen->player->health = 0;
    screen->playerDied();
    screen->revive(15);
    testEngine->update();
    // mPlayScene is the target of the video's callback. It has to be this very screen after the
    // update, or a later report would reach nothing or another screen.
    if (mPlayScene != screen) return "the revive choice did not leave the play screen waiting";
    return {};
}

}  // namespace

// Boots a muted engine whose host calls go through JNI. The result is true when the engine has no
// host table. Call tearDown before another setUp: make_unique builds the new boot before the
// assignment destroys the old one, so two would exist for a while.
JNIEXPORT jboolean JNICALL Java_org_varnok_jnitest_JniBridgeTest_setUp(JNIEnv* env, jclass,
                                                                       jstring resources,
                                                                       jstring writable) {
    app::GameBoot::Options boot;
    boot.engine.resourceDir = javaText(env, resources);
    boot.engine.writableDir = javaText(env, writable);
    boot.engine.mute = true;
    // Runs during the boot, on the engine being built, and hands back an empty HostPieces.
    boot.installHostCalls = [](engine::Engine& engine) {
        engine::installJniHostCalls(engine);
        return app::GameBoot::HostPieces();
    };
    try {
        testBoot = std::make_unique<app::GameBoot>(std::move(boot));
        testEngine = &testBoot->engine();
    } catch (const std::exception& e) {
        // A C++ exception must not unwind through the JVM's frames.
        env->ThrowNew(env->FindClass("java/lang/IllegalStateException"), e.what());
        // Java ignores this value, since the pending exception is thrown instead. testEngine keeps
        // its former value, as the assignment above was not reached.
        return false;
    }
    return !testEngine->hostTable();
}

JNIEXPORT void JNICALL Java_org_varnok_jnitest_JniBridgeTest_tearDown(JNIEnv*, jclass) {
    // The scene's reference goes first, while the engine that ran it still exists; the borrowed
    // engine pointer is cleared before its owner is destroyed.
    playScene = nullptr;
    testEngine = nullptr;
    testBoot.reset();
}

JNIEXPORT jboolean JNICALL Java_org_varnok_jnitest_JniBridgeTest_call(JNIEnv* env, jclass,
                                                                      jstring operation) {
    return runOperation(env, operation, 1);
}

JNIEXPORT jboolean JNICALL Java_org_varnok_jnitest_JniBridgeTest_repeat(JNIEnv* env, jclass,
                                                                        jstring operation,
                                                                        jint times) {
    return runOperation(env, operation, times);
}

// Runs one operation on a thread that the JVM did not create. The name is read before that thread
// starts, because env is valid only on the caller's thread. An unknown name gives false without an
// exception, unlike in runOperation.
JNIEXPORT jboolean JNICALL
Java_org_varnok_jnitest_JniBridgeTest_callFromNewThread(JNIEnv* env, jclass, jstring operation) {
    const auto found = operations().find(javaText(env, operation));
    if (found == operations().end()) return false;
    std::thread caller(found->second);
    // Waiting here makes the operation finish before Java goes on. The check below concerns the
    // caller's thread, as JNI keeps pending exceptions per thread.
    caller.join();
    return !env->ExceptionCheck();
}

// Builds the play screen and brings it to the point where it waits for the video. Java gets an
// empty string on success, otherwise the reason.
JNIEXPORT jstring JNICALL Java_org_varnok_jnitest_JniBridgeTest_openRunAwaitingVideo(JNIEnv* env,
                                                                                     jclass) {
    std::string failure;
    try {
        // The play screen draws on the interface sheets that the home screen loads.
        for (const char* sheet :
             {"res/ui_effects", "res/ui_game_over", "res/ui_game_setting", "res/ui_home",
              "res/ui_play", "res/ui_additional_sprites", "res/ui_game_over_dialog"}) {
            testEngine->frames().addSpriteFramesWithFile(std::string(sheet) + ".plist");
        }
        playScene = PlayScene::createScene();
        testEngine->director().runWithScene(playScene);
        // The hero may not exist as soon as the scene runs, so frames are played until he does.
        // The limit of 600 keeps a screen that never gets ready from hanging the test;
        // downAndAskForVideo then reports that none is built.
        for (int frame = 0; frame < 600 && !(playScreen() && playScreen()->player); ++frame)
            testEngine->update();
        failure = downAndAskForVideo();
    } catch (const std::exception& e) {
        // A C++ exception must not unwind through the JVM's frames.
        failure = e.what();
    }
    return env->NewStringUTF(failure.c_str());
}

// Repeats the fall on the screen that is already open, for a second video in the same run. Without
// an open screen the answer is "no play screen is built".
JNIEXPORT jstring JNICALL Java_org_varnok_jnitest_JniBridgeTest_askForVideoAgain(JNIEnv* env,
                                                                                 jclass) {
    std::string failure;
    try {
        failure = downAndAskForVideo();
    } catch (const std::exception& e) {
        failure = e.what();
    }
    return env->NewStringUTF(failure.c_str());
}

// Describes the hero and the fight as one text for Java to compare. With int fields, health 0 of
// 100 in a started fight reads "hero=0/100 fightStarted=1"; without a screen or hero it is "none".
JNIEXPORT jstring JNICALL Java_org_varnok_jnitest_JniBridgeTest_playScreenState(JNIEnv* env,
                                                                                jclass) {
    PlayScene* screen = playScreen();
    if (!screen || !screen->player) return env->NewStringUTF("none");
    const std::string state = "hero=" + std::to_string(screen->player->health) + "/" +
                              std::to_string(screen->player->maxHealth) +
                              " fightStarted=" + (screen->isFightStarted ? "1" : "0");
    return env->NewStringUTF(state.c_str());
}

JNIEXPORT jstring JNICALL Java_org_varnok_jnitest_JniBridgeTest_closePlayScreen(JNIEnv* env,
                                                                                jclass) {
    // A weak reference watches the screen without keeping it alive, and must be taken before
    // playScene is cleared, since playScreen finds the screen through it.
    const engine::WeakRef<PlayScene> screen(playScreen());
    testEngine->director().replaceScene(engine::Scene::create());
    // This file's own reference has to go too, or it would keep the screen alive and the check
    // below would always fail.
    playScene = nullptr;
    // A few frames let the director finish the change of scene and drop the old one before the
    // check.
    for (int frame = 0; frame < 3; ++frame) testEngine->update();
    return env->NewStringUTF(screen ? "the play screen is still alive" : "");
}

// True when no play screen is registered to receive a video report.
JNIEXPORT jboolean JNICALL Java_org_varnok_jnitest_JniBridgeTest_callbackTargetIsNull(JNIEnv*,
                                                                                      jclass) {
    return mPlayScene == nullptr;
}

// The manager-class bridge: each operation forwards to its wrapper, each wrapper makes one
// host call in the order of the Java method's parameters.
#include "platform/AppManager.h"

#include <mutex>

#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "game/PlayScene.h"
#include "platform/HostCall.h"

#if !defined(VARNOK_STORE_LINK) || !defined(VARNOK_TWITTER_LINK) || !defined(VARNOK_FACEBOOK_LINK)
#error "the host links are not defined: build through CMake, which reads cmake/HostSettings.cmake"
#endif

PlayScene* mPlayScene = nullptr;

namespace {

AppManager instance;
bool firstUse = true;

}  // namespace

AppManager* AppManager::shared() {
    if (firstUse) {
        firstUse = false;
        instance.init();
    }
    return &instance;
}

void AppManager::init() {}

void AppManager::vibration() { jniAndroidVibration(); }
void AppManager::loginGameCenter() { jniAndroidGameServicesSignIn(); }
void AppManager::showLeaderBoard() { jniAndroidShowLeaderboards(); }

void AppManager::sendScore(int score, const std::string& leaderboardId) {
    jniAndroidUpdateTopScoreLeaderboard(leaderboardId.c_str(), score);
}

void AppManager::submitAchievement(const std::string& achievementId) {
    jniSubmitAchievement(achievementId.c_str());
}

void AppManager::showAdmob() { jniAndroidShowAdmob(); }
void AppManager::hideAdmob() { jniAndroidHideAdmob(); }
void AppManager::showInterstitialAdmob() { jniAndroidShowInterstitialAdmob(); }
void AppManager::showInterstitialChartboost() { jniAndroidShowInterstitialChartboost(); }
void AppManager::openUrl(const std::string& url) { jniAndroidOpenUrl(url.c_str()); }
void AppManager::moreGames() { openUrl(VARNOK_STORE_LINK); }
void AppManager::followTwitter() { openUrl(VARNOK_TWITTER_LINK); }
void AppManager::likeFacebookPage() { openUrl(VARNOK_FACEBOOK_LINK); }
void AppManager::rateMe() { jniAndroidRateApp(); }
void AppManager::shareTheGame() { jniAndroidShareTheGame(); }

void AppManager::showRewardedVideo(PlayScene* scene) {
    engine::log("Zorvik: showRewardedVideo");
    mPlayScene = scene;
    jniAndroidShowVideoChartboost();
}

void AppManager::revivePlayer() {
    if (mPlayScene) mPlayScene->playerRevived();
}

void AppManager::gameOver() {
    if (mPlayScene) mPlayScene->gameOver();
}

VARNOK_HOST_EXPORT void jniAndroidVibration() { callHostStaticVoid(HostMethods::kVibration); }
VARNOK_HOST_EXPORT void jniAndroidGameServicesSignIn() {
    callHostStaticVoid(HostMethods::kGameServicesSignIn);
}
VARNOK_HOST_EXPORT void jniAndroidShowLeaderboards() {
    callHostStaticVoid(HostMethods::kShowLeaderboards);
}

VARNOK_HOST_EXPORT void jniAndroidUpdateTopScoreLeaderboard(const char* leaderboardId, int score) {
    callHostStaticVoid(HostMethods::kUpdateTopScoreLeaderboard, {hostText(leaderboardId), score});
}

VARNOK_HOST_EXPORT void jniSubmitAchievement(const char* achievementId) {
    callHostStaticVoid(HostMethods::kSubmitAchievement, {hostText(achievementId)});
}

VARNOK_HOST_EXPORT void jniAndroidShowAdmob() { callHostStaticVoid(HostMethods::kShowAdmob); }
VARNOK_HOST_EXPORT void jniAndroidHideAdmob() { callHostStaticVoid(HostMethods::kHideAdmob); }
VARNOK_HOST_EXPORT void jniAndroidShowInterstitialAdmob() {
    callHostStaticVoid(HostMethods::kShowInterstitialAdmob);
}

VARNOK_HOST_EXPORT void jniAndroidShowInterstitialChartboost() {
    callHostStaticVoid(HostMethods::kShowInterstitialChartboost);
}

VARNOK_HOST_EXPORT void jniAndroidOpenUrl(const char* url) {
    callHostStaticVoid(HostMethods::kOpenUrl, {hostText(url)});
}

VARNOK_HOST_EXPORT void jniAndroidRateApp() { callHostStaticVoid(HostMethods::kRateApp); }
VARNOK_HOST_EXPORT void jniAndroidShareTheGame() { callHostStaticVoid(HostMethods::kShareTheGame); }
VARNOK_HOST_EXPORT void jniAndroidShowVideoChartboost() {
    callHostStaticVoid(HostMethods::kShowVideoChartboost);
}

namespace {

// A phone's video SDK answers on its own UI thread; the play screen may only be touched on
// the engine's main thread, so an answer from elsewhere waits for the start of the next frame.
// Only the latest answer of each kind can matter to the game, so repeats that come while one
// waits (the game paused in the background) are merged into it.
void answerOnMainThread(void (AppManager::*answer)(), const char* kind) {
    engine::Engine::runOnMainThread([answer] { (AppManager::shared()->*answer)(); }, kind);
}

}  // namespace

VARNOK_HOST_EXPORT void Java_com_app_manager_AndroidManager_videoComplete(void*, void*) {
    answerOnMainThread(&AppManager::revivePlayer, "videoComplete");
}

VARNOK_HOST_EXPORT void Java_com_app_manager_AndroidManager_gameOver(void*, void*) {
    answerOnMainThread(&AppManager::gameOver, "gameOver");
}

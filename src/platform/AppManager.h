// The game's entry to the host's manager class: adverts, the rewarded video that pays for a
// revive, the game service's leaderboard and achievements, vibration, rating, sharing and
// links; and the host's two reports on a rewarded video, handed to the play screen.
#pragma once

#include <string>

class PlayScene;

// The play screen that last asked for a rewarded video; not owned. The play screen clears
// it when it goes away, so a report that comes too late reaches nobody.
extern PlayScene* mPlayScene;

class AppManager {
public:
    // The one instance; init() runs on the first call only.
    static AppManager* shared();
    void init();

    void vibration();
    void loginGameCenter();
    void showLeaderBoard();
    void sendScore(int score, const std::string& leaderboardId);
    void submitAchievement(const std::string& achievementId);
    void showAdmob();
    void hideAdmob();
    void showInterstitialAdmob();
    void showInterstitialChartboost();
    void openUrl(const std::string& url);
    void moreGames();
    void followTwitter();
    void likeFacebookPage();
    void rateMe();
    void shareTheGame();
    // Keeps `scene` for the host's answer, then asks the host for the video.
    void showRewardedVideo(PlayScene* scene);

    // The host's answers, passed to the waiting play screen; nothing while there is none.
    void revivePlayer();
    void gameOver();
};

// The wrappers: one static void method of "com/app/manager/AndroidManager" each.
extern "C" {
void jniAndroidVibration();
void jniAndroidGameServicesSignIn();
void jniAndroidShowLeaderboards();
void jniAndroidUpdateTopScoreLeaderboard(const char* leaderboardId, int score);
void jniSubmitAchievement(const char* achievementId);
void jniAndroidShowAdmob();
void jniAndroidHideAdmob();
void jniAndroidShowInterstitialAdmob();
void jniAndroidShowInterstitialChartboost();
void jniAndroidOpenUrl(const char* url);
void jniAndroidRateApp();
void jniAndroidShareTheGame();
void jniAndroidShowVideoChartboost();

// Native methods videoComplete() and gameOver() of com.app.manager.AndroidManager. The JNI
// environment and the calling class are ignored; as plain pointers they keep the JNI calling
// convention and let the desktop host call them without a JVM.
void Java_com_app_manager_AndroidManager_videoComplete(void* env, void* caller);
void Java_com_app_manager_AndroidManager_gameOver(void* env, void* caller);
}

// Every static void Java method the game calls on the host application, each written once:
// the class that has it, its name and its JNI signature. The bridges call these rows and the
// desktop's stand-ins answer them.
#pragma once

enum class HostClass { Activity, Manager };

struct HostMethod {
    HostClass owner;
    const char* name;
    const char* signature;

    // The JNI class path of `owner`: the main activity's is a build setting.
    const char* classPath() const;
};

namespace HostMethods {

// The manager class: adverts, rewarded video, leaderboard, achievements, links.
constexpr const char* kManagerClass = "com/app/manager/AndroidManager";
// The main activity, VARNOK_ACTIVITY_CLASS of the build.
extern const char* const kActivityClass;

// The main activity's (BridgeManager, LocalNotification, GoogleAnalyticsBridge).
constexpr HostMethod kShowBanner{HostClass::Activity, "showBanner", "()V"};
constexpr HostMethod kHideBanner{HostClass::Activity, "hideBanner", "()V"};
constexpr HostMethod kLoadInterstitial{HostClass::Activity, "loadInterstitial", "()V"};
constexpr HostMethod kShowInterstitial{HostClass::Activity, "showInterstitial", "()V"};
constexpr HostMethod kShowStartappBanner{HostClass::Activity, "showStartappBanner", "()V"};
constexpr HostMethod kHideStartappBanner{HostClass::Activity, "hideStartappBanner", "()V"};
constexpr HostMethod kPostOnFacebook{HostClass::Activity, "postOnFacebook", "()V"};
constexpr HostMethod kOpenWebView{HostClass::Activity, "openWebView", "(Ljava/lang/String;)V"};
constexpr HostMethod kShowLocalNotification{HostClass::Activity, "showLocalNotification",
                                            "(Ljava/lang/String;II)V"};
constexpr HostMethod kCancelLocalNotification{HostClass::Activity, "cancelLocalNotification",
                                              "(I)V"};
constexpr HostMethod kSendScreen{HostClass::Activity, "sendScreenJNI", "(Ljava/lang/String;)V"};

// The manager class's (AppManager).
constexpr HostMethod kVibration{HostClass::Manager, "vibration", "()V"};
constexpr HostMethod kGameServicesSignIn{HostClass::Manager, "gameServicesSignIn", "()V"};
constexpr HostMethod kShowLeaderboards{HostClass::Manager, "showLeaderboards", "()V"};
constexpr HostMethod kUpdateTopScoreLeaderboard{HostClass::Manager, "updateTopScoreLeaderboard",
                                                "(Ljava/lang/String;I)V"};
constexpr HostMethod kSubmitAchievement{HostClass::Manager, "submitAchievement",
                                        "(Ljava/lang/String;)V"};
constexpr HostMethod kShowAdmob{HostClass::Manager, "showAdmob", "()V"};
constexpr HostMethod kHideAdmob{HostClass::Manager, "hideAdmob", "()V"};
constexpr HostMethod kShowInterstitialAdmob{HostClass::Manager, "showInterstitialAdmob", "()V"};
constexpr HostMethod kShowInterstitialChartboost{HostClass::Manager, "showInterstitialChartboost",
                                                 "()V"};
constexpr HostMethod kOpenUrl{HostClass::Manager, "openUrl", "(Ljava/lang/String;)V"};
constexpr HostMethod kRateApp{HostClass::Manager, "rateApp", "()V"};
constexpr HostMethod kShareTheGame{HostClass::Manager, "shareTheGame", "()V"};
constexpr HostMethod kShowVideoChartboost{HostClass::Manager, "showVideoChartboost", "()V"};

constexpr HostMethod kAll[] = {
    kShowBanner,
    kHideBanner,
    kLoadInterstitial,
    kShowInterstitial,
    kShowStartappBanner,
    kHideStartappBanner,
    kPostOnFacebook,
    kOpenWebView,
    kShowLocalNotification,
    kCancelLocalNotification,
    kSendScreen,
    kVibration,
    kGameServicesSignIn,
    kShowLeaderboards,
    kUpdateTopScoreLeaderboard,
    kSubmitAchievement,
    kShowAdmob,
    kHideAdmob,
    kShowInterstitialAdmob,
    kShowInterstitialChartboost,
    kOpenUrl,
    kRateApp,
    kShareTheGame,
    kShowVideoChartboost,
};

}  // namespace HostMethods

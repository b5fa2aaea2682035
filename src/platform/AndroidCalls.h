// The host activity's adverts, web view and social post, each one JNI call to a static void
// method of the activity class named by AppActivityClassName.
#pragma once

#include <string>

// JNI class path of the host's main activity (a build setting).
extern const char* const AppActivityClassName;

class AndroidCalls {
public:
    static void showBanner();
    static void hideBanner();
    static void loadInterstitial();
    static void showInterstitial();
    static void showStartappBanner();
    static void hideStartappBanner();
    static void postOnFacebook();
    static void openWebView(const std::string& url);
};

// The game's side of the host activity's adverts, web view and social post; every
// operation forwards to AndroidCalls.
#pragma once

#include <string>

class BridgeManager {
public:
    static void showBanner();
    static void hideBanner();
    static void loadInterstitial();
    static void showInterstitial();
    static void showStartappBanner();
    static void hideStartappBanner();
    static void postOnFacebook();
    static void openWebView(const std::string& url);
    // Opens `url` in the host's web view; `appId` is not used.
    static void rateApp(const std::string& appId, const std::string& url);
};

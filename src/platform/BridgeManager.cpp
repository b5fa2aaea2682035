// Forwards of BridgeManager to the activity calls.
#include "platform/BridgeManager.h"

#include "platform/AndroidCalls.h"

// Passes each operation straight to AndroidCalls and keeps no state of its own; with no engine
// running, the call ends as a log line in callHostStaticVoid.
void BridgeManager::showBanner() { AndroidCalls::showBanner(); }
void BridgeManager::hideBanner() { AndroidCalls::hideBanner(); }
void BridgeManager::loadInterstitial() { AndroidCalls::loadInterstitial(); }
void BridgeManager::showInterstitial() { AndroidCalls::showInterstitial(); }
void BridgeManager::showStartappBanner() { AndroidCalls::showStartappBanner(); }
void BridgeManager::hideStartappBanner() { AndroidCalls::hideStartappBanner(); }
void BridgeManager::postOnFacebook() { AndroidCalls::postOnFacebook(); }
void BridgeManager::openWebView(const std::string& url) { AndroidCalls::openWebView(url); }
void BridgeManager::rateApp(const std::string&, const std::string& url) {
    // This takes the activity's kOpenWebView row; the manager class's kRateApp row is reached
    // through AppManager::rateMe instead.
    AndroidCalls::openWebView(url);
}

// Calls into the host activity for BridgeManager.
#include "platform/AndroidCalls.h"

#include "platform/HostCall.h"

// Each operation picks its row of HostMethods and hands it to callHostStaticVoid, which looks up
// the running engine and only logs the call when there is none.
const char* const AppActivityClassName = HostMethods::kActivityClass;

void AndroidCalls::showBanner() { callHostStaticVoid(HostMethods::kShowBanner); }
void AndroidCalls::hideBanner() { callHostStaticVoid(HostMethods::kHideBanner); }
void AndroidCalls::loadInterstitial() { callHostStaticVoid(HostMethods::kLoadInterstitial); }
void AndroidCalls::showInterstitial() { callHostStaticVoid(HostMethods::kShowInterstitial); }
void AndroidCalls::showStartappBanner() { callHostStaticVoid(HostMethods::kShowStartappBanner); }
void AndroidCalls::hideStartappBanner() { callHostStaticVoid(HostMethods::kHideStartappBanner); }
void AndroidCalls::postOnFacebook() { callHostStaticVoid(HostMethods::kPostOnFacebook); }

void AndroidCalls::openWebView(const std::string& url) {
    // The braces build a one-element argument list, which has to match the row's signature
    // (Ljava/lang/String;)V: one string, no result.
    callHostStaticVoid(HostMethods::kOpenWebView, {url});
}

// Calls into the host activity for BridgeManager.
#include "platform/AndroidCalls.h"

#include "platform/HostCall.h"

#ifndef VARNOK_ACTIVITY_CLASS
#error "VARNOK_ACTIVITY_CLASS is not defined: build through CMake, which reads cmake/HostSettings.cmake"
#endif

// Forwards each call to the static void Java method of the same name on the activity class set at
// build time. The methods share callActivity(), which supplies the class name and, by default, an
// empty argument list to go with "()V".
const char* const AppActivityClassName = VARNOK_ACTIVITY_CLASS;

namespace {

void callActivity(const char* method, const char* signature, const std::vector<engine::HostArg>& args = {}) {
    callHostStaticVoid(AppActivityClassName, method, signature, args);
}

}  // namespace

void AndroidCalls::showBanner() { callActivity("showBanner", "()V"); }
void AndroidCalls::hideBanner() { callActivity("hideBanner", "()V"); }
void AndroidCalls::loadInterstitial() { callActivity("loadInterstitial", "()V"); }
void AndroidCalls::showInterstitial() { callActivity("showInterstitial", "()V"); }
void AndroidCalls::showStartappBanner() { callActivity("showStartappBanner", "()V"); }
void AndroidCalls::hideStartappBanner() { callActivity("hideStartappBanner", "()V"); }
void AndroidCalls::postOnFacebook() { callActivity("postOnFacebook", "()V"); }

// The signature and the argument list must agree: one java.lang.String in, void out.
void AndroidCalls::openWebView(const std::string& url) {
    callActivity("openWebView", "(Ljava/lang/String;)V", {url});
}

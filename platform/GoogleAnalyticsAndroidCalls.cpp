// Calls into the host activity for screen-view reports.
#include "platform/GoogleAnalyticsAndroidCalls.h"

#include "platform/HostCall.h"

#ifndef VARNOK_ACTIVITY_CLASS
#error "VARNOK_ACTIVITY_CLASS is not defined: build through CMake, which reads cmake/HostSettings.cmake"
#endif

// Passes a screen name to the activity's static sendScreenJNI method, whose signature takes one
// Java string and returns nothing, so no result comes back.
const char* const AppActivityClassName_ = VARNOK_ACTIVITY_CLASS;

void GoogleAnalyticsAndroidCalls::sendScreenJNI(const std::string& screenName) {
    callHostStaticVoid(AppActivityClassName_, "sendScreenJNI", "(Ljava/lang/String;)V", {screenName});
}

// The host activity's screen-view report, through the activity class named by
// AppActivityClassName_.
#pragma once

#include <string>

// JNI class path of the host's main activity, the same class as AppActivityClassName.
extern const char* const AppActivityClassName_;

class GoogleAnalyticsAndroidCalls {
public:
    static void sendScreenJNI(const std::string& screenName);
};

// Calls into the host activity for screen-view reports.
#include "platform/GoogleAnalyticsAndroidCalls.h"

#include "platform/HostCall.h"

const char* const AppActivityClassName_ = HostMethods::kActivityClass;

void GoogleAnalyticsAndroidCalls::sendScreenJNI(const std::string& screenName) {
    callHostStaticVoid(HostMethods::kSendScreen, {screenName});
}

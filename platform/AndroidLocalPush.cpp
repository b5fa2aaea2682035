// Calls into the host activity for LocalNotification.
#include "platform/AndroidLocalPush.h"

#include "platform/HostCall.h"

#ifndef VARNOK_ACTIVITY_CLASS
#error "VARNOK_ACTIVITY_CLASS is not defined: build through CMake, which reads cmake/HostSettings.cmake"
#endif

// Shows and cancels notifications through static void Java methods on the host activity, tied
// together by the identifier.
void AndroidLocalPush::show(std::string text, int delaySeconds, int identifier) {
    // Both ints have the same JNI type, so swapping delaySeconds and identifier would still fit
    // the signature.
    callHostStaticVoid(VARNOK_ACTIVITY_CLASS, "showLocalNotification", "(Ljava/lang/String;II)V",
                       {std::move(text), delaySeconds, identifier});
}

void AndroidLocalPush::cancel(int identifier) {
    callHostStaticVoid(VARNOK_ACTIVITY_CLASS, "cancelLocalNotification", "(I)V", {identifier});
}

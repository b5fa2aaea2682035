// Calls into the host activity for LocalNotification.
#include "platform/AndroidLocalPush.h"

#include "platform/HostCall.h"

// Schedules or cancels a reminder with one host call each, paired by identifier.
void AndroidLocalPush::show(std::string text, int delaySeconds, int identifier) {
    // The signature's II fits both ints in either order, so a swap of delay and identifier would
    // go unnoticed.
    callHostStaticVoid(HostMethods::kShowLocalNotification,
                       {std::move(text), delaySeconds, identifier});
}

void AndroidLocalPush::cancel(int identifier) {
    callHostStaticVoid(HostMethods::kCancelLocalNotification, {identifier});
}

// Forwards of LocalNotification to the activity's reminder calls.
#include "platform/LocalNotification.h"

#include "platform/AndroidLocalPush.h"

void LocalNotification::show(const std::string& text, int delaySeconds, int identifier) {
    AndroidLocalPush::show(text, delaySeconds, identifier);
}

void LocalNotification::cancel(int identifier) { AndroidLocalPush::cancel(identifier); }

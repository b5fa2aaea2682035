// The host activity's reminder notification: schedule one by identifier, or cancel it.
#pragma once

#include <string>

class AndroidLocalPush {
public:
    static void show(std::string text, int delaySeconds, int identifier);
    static void cancel(int identifier);
};

// The game's side of the reminder notification; forwards to AndroidLocalPush.
#pragma once

#include <string>

class LocalNotification {
public:
    // Asks the host to show `text` in `delaySeconds` seconds under `identifier`.
    static void show(const std::string& text, int delaySeconds, int identifier);
    static void cancel(int identifier);
};

// The game's side of screen-view reports. Reports are switched off in this game: the play
// screen still names itself here, and nothing reaches the host.
#pragma once

#include <string>

class GoogleAnalyticsBridge {
public:
    static void sendScreen(const std::string& screenName);
};

// What the game service would show a player for its identifiers: the leaderboard's title
// and each achievement's name, instead of the raw identifiers of the build settings.
#pragma once

#include <string>

namespace desktop {

class GameServiceNames {
public:
    // "Enemies slain" for the game's leaderboard; an unknown identifier as it is.
    static std::string leaderboardTitle(const std::string& id);
    // "10 enemies slain" and so on; an unknown identifier as it is.
    static std::string achievementName(const std::string& id);
};

}  // namespace desktop

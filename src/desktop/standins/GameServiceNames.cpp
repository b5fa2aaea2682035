// The identifiers come from the build settings, the same ones the game submits.
#include "desktop/standins/GameServiceNames.h"

#include "game/Achievements.h"

namespace desktop {

std::string GameServiceNames::leaderboardTitle(const std::string& id) {
    return id == VARNOK_LEADERBOARD_ID ? "Enemies slain" : id;
}

std::string GameServiceNames::achievementName(const std::string& id) {
    for (const Achievements::Achievement& a : Achievements::kBySlain)
        if (id == a.id) return std::to_string(a.slain) + " enemies slain";
    return id;
}

}  // namespace desktop

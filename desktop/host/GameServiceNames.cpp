// The identifiers come from the build settings, the same ones the game submits.
#include "desktop/host/GameServiceNames.h"

namespace desktop {
namespace {

// Turns service identifiers into words a player can read. Both look-ups compare with the
// identifiers from the build settings and hand back an unknown one unchanged, so there is always
// something to show.
struct Achievement {
    int slain;
    const char* id;
};

constexpr Achievement kAchievements[] = {{10, VARNOK_ACHIEVEMENT_10}, {20, VARNOK_ACHIEVEMENT_20},
                                         {30, VARNOK_ACHIEVEMENT_30}, {40, VARNOK_ACHIEVEMENT_40},
                                         {50, VARNOK_ACHIEVEMENT_50}, {60, VARNOK_ACHIEVEMENT_60},
                                         {70, VARNOK_ACHIEVEMENT_70}};

}  // namespace

std::string GameServiceNames::leaderboardTitle(const std::string& id) {
    return id == VARNOK_LEADERBOARD_ID ? "Enemies slain" : id;
}

std::string GameServiceNames::achievementName(const std::string& id) {
    // The name is built from the row's count: the third row's identifier gives "30 enemies slain".
    for (const Achievement& a : kAchievements)
        if (id == a.id) return std::to_string(a.slain) + " enemies slain";
    return id;
}

}  // namespace desktop

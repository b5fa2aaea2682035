// The seven achievements by enemies slain, highest first: the play screen submits every one
// already reached at each challenge start, and the desktop's stand-in names them from here.
// The identifiers are build settings.
#pragma once

namespace Achievements {

struct Achievement {
    int slain;
    const char* id;
};

constexpr Achievement kBySlain[] = {{70, VARNOK_ACHIEVEMENT_70}, {60, VARNOK_ACHIEVEMENT_60},
                                    {50, VARNOK_ACHIEVEMENT_50}, {40, VARNOK_ACHIEVEMENT_40},
                                    {30, VARNOK_ACHIEVEMENT_30}, {20, VARNOK_ACHIEVEMENT_20},
                                    {10, VARNOK_ACHIEVEMENT_10}};

}  // namespace Achievements

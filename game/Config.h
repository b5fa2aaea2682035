// The fight's constant tables: fighter frame-name stems, reward pictures and their tags,
// and the end offsets of the floating damage numbers.
#pragma once

#include <string>

namespace Config {

extern const std::string playerName[2];
extern const std::string enemyName[5];         // index 0 is never used by the fight
extern const std::string rewardOptionName[5];  // parallel to rewardOptionTag
extern const int rewardOptionTag[5];
extern const int rand_label_posX[5];

}  // namespace Config

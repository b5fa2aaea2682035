// The fight's constant tables: fighter frame-name stems, the reward options (picture, tag
// and effect, one row each), and the end offsets of the floating damage numbers.
#pragma once

#include <array>
#include <string>

class Player;

namespace Config {

constexpr int kRewardOptionCount = 5;

// One reward option: the board's button picture, the tag the button hands to
// PlayScene::reward(int), and what choosing it does to the hero and the combo power.
struct RewardOption {
    const char* picture;
    int tag;
    void (*effect)(Player& hero, int& comboPower);
};

extern const std::string playerName[2];
extern const std::string enemyName[5];  // index 0 is never used by the fight
extern const RewardOption rewardOptions[kRewardOptionCount];
// The columns of rewardOptions, entry i of each belonging to row i.
extern const std::array<std::string, kRewardOptionCount> rewardOptionName;
extern const std::array<int, kRewardOptionCount> rewardOptionTag;
extern const int rand_label_posX[5];

// The option with this tag, or nullptr: any other tag is no reward.
const RewardOption* rewardOptionByTag(int tag);

}  // namespace Config

// The fight's constant tables. The picture names are frame names in the interface sheets,
// spelt exactly as the sheets spell them ("damamge" included).
#include "game/Config.h"

#include "game/Player.h"
#include "game/Tags.h"

namespace Config {

namespace {

template <typename Column, typename Field>
std::array<Column, kRewardOptionCount> column(Field RewardOption::*field) {
    std::array<Column, kRewardOptionCount> values;
    for (int i = 0; i < kRewardOptionCount; ++i) values[i] = rewardOptions[i].*field;
    return values;
}

}  // namespace

const std::string playerName[2] = {"mainchar-kiem", "mainchar-phep"};
const std::string enemyName[5] = {"enemy-2", "enemy-3", "enemy-4", "enemy-5", "enemy-1"};

// The combo power's step doubles once it reaches 10: 5, 6, ..., 10, 12, 14.
const RewardOption rewardOptions[kRewardOptionCount] = {
    {"combo damamge.png", Tags::kRewardComboPower,
     [](Player&, int& power) { power += power < 10 ? 1 : 2; }},
    {"max damamge.png", Tags::kRewardMaxDamage, [](Player& hero, int&) { hero.maxDamage += 6; }},
    {"max heal.png", Tags::kRewardHeal, [](Player& hero, int&) { hero.health = hero.maxHealth; }},
    {"max health.png", Tags::kRewardMaxHealth,
     [](Player& hero, int&) {
         hero.maxHealth += 55;
         hero.health += 55;
     }},
    {"min damage.png", Tags::kRewardDamage,
     [](Player& hero, int&) {
         hero.minDamage += 3;
         hero.maxDamage += 3;
     }},
};

const std::array<std::string, kRewardOptionCount> rewardOptionName =
    column<std::string>(&RewardOption::picture);
const std::array<int, kRewardOptionCount> rewardOptionTag = column<int>(&RewardOption::tag);

const int rand_label_posX[5] = {-110, -80, 0, 80, 110};

const RewardOption* rewardOptionByTag(int tag) {
    for (const RewardOption& option : rewardOptions)
        if (option.tag == tag) return &option;
    return nullptr;
}

}  // namespace Config

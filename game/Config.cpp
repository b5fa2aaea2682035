// The fight's constant tables. The picture names are frame names in the interface sheets,
// spelt exactly as the sheets spell them ("damamge" included).
#include "game/Config.h"

#include "game/Tags.h"

namespace Config {

const std::string playerName[2] = {"mainchar-kiem", "mainchar-phep"};
const std::string enemyName[5] = {"enemy-2", "enemy-3", "enemy-4", "enemy-5", "enemy-1"};
const std::string rewardOptionName[5] = {"combo damamge.png", "max damamge.png", "max heal.png",
                                         "max health.png", "min damage.png"};
const int rewardOptionTag[5] = {Tags::kRewardComboPower, Tags::kRewardMaxDamage, Tags::kRewardHeal,
                                 Tags::kRewardMaxHealth, Tags::kRewardDamage};
const int rand_label_posX[5] = {-110, -80, 0, 80, 110};

}  // namespace Config

// The small integers that travel between the fight's classes as node tags and report
// codes, each written once. The card kinds' tables (PlayerCard, EnemyCard), the reward
// table (Config), the dialogs and the play screen all name them from here.
#pragma once

namespace Tags {

// Card tags: what a judged card reports to the bar and the bar to the play screen.
constexpr int kYellowCard = 1;  // both sizes
constexpr int kGreenCard = 2;
constexpr int kRedCard = 3;
constexpr int kMiss = kRedCard;  // a tap with nothing under the picker is a normal red card's hit
constexpr int kFastCard = 4;
constexpr int kBombCard = 5;
constexpr int kSkullCard = 6;
constexpr int kShieldCard = 7;

// Reward options: the button tags of the reward board, handed to PlayScene::reward(int);
// Config::rewardOptions pairs each with its picture and its effect.
constexpr int kRewardDamage = 10;
constexpr int kRewardMaxDamage = 11;
constexpr int kRewardHeal = 12;
constexpr int kRewardMaxHealth = 13;
constexpr int kRewardComboPower = 14;

// Revive board buttons, handed to PlayScene::revive(int).
constexpr int kRevive = 15;
constexpr int kGiveUp = 16;

}  // namespace Tags

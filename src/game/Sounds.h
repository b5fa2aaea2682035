// Every sound the game plays, each path written once. The launch preloads the effects and
// checks every file; the screens and fighters play them by these names.
#pragma once

namespace Sounds {

constexpr const char* kAttack1 = "sounds/attack1.mp3";
constexpr const char* kAttack2 = "sounds/attack2.mp3";
constexpr const char* kBlock = "sounds/block.mp3";
constexpr const char* kClick = "sounds/click.mp3";
constexpr const char* kCombo = "sounds/combo.mp3";
constexpr const char* kReward = "sounds/done_reward.mp3";
constexpr const char* kLose = "sounds/loose.mp3";

// Every effect above, for the launch's preload.
constexpr const char* kEffects[] = {kAttack1, kAttack2, kBlock, kClick, kCombo, kReward, kLose};

// The one music track: streamed from its file while it plays, so it is checked, not preloaded.
constexpr const char* kMusic = "sounds/background.mp3";

}  // namespace Sounds

// The pack's pictures, grouped by sheet. Each builder adds its frames to a sheet; the
// play-screen pieces are also exposed one by one for the tutorial and the mock-ups.
#pragma once

#include "core.h"
#include "sheet.h"

#include <string>

namespace gen {

// Fighter frame sizes (spriteSourceSize), shared by every frame of one look.
constexpr int kHeroW = 420, kHeroH = 164;
constexpr int kBanditW = 280, kBanditH = 164;
constexpr int kBossW = 330, kBossH = 164;

void buildPlayerSheet(Sheet& sheet);
void buildEnemySheet(Sheet& sheet);

// Interface sheets. Each takes the sheet it fills.
void buildPlaySheet(Sheet& sheet);        // res/ui_play
void buildEffectsSheet(Sheet& sheet);     // res/ui_effects
void buildHomeSheet(Sheet& sheet);        // res/ui_home
void buildSettingSheet(Sheet& sheet);     // res/ui_game_setting
void buildGameOverSheet(Sheet& sheet);    // res/ui_game_over
void buildDialogSheet(Sheet& sheet);      // res/ui_game_over_dialog
void buildAdditionalSheet(Sheet& sheet);  // res/ui_additional_sprites
void buildTutorialSheet(Sheet& sheet);    // res/tutorial

// Single play-screen pieces (used by the tutorial pages).
enum class Card {
    YellowSmall,
    YellowBig,
    Green,
    Red,
    RedFast,
    RedShield,
    RedShieldCracked,
    RedBomb,
    RedSkull
};
Image makeCard(Card c);
Image makeMainBar();
Image makePicker();
Image makeChargeBar();
Image makeEnergyFill();
Image makeLightning();
Image makeChargeFull(int frame);                                    // 1..16
Image makeExplosive(int frame);                                     // 1..16
Image makeComboBurst(int frame);                                    // 1..18
Image makeHeroFrame(int look, const std::string& anim, int frame);  // look 0 kiem, 1 phep
Image makeEnemyFrame(const std::string& stem, const std::string& anim, int frame);
Image makeButton(const std::string& word, Color base, bool pressed, int w, int h,
                 double maxText = 46);

}  // namespace gen

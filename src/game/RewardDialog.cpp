// The reward board: three of the five rewards without repetition, stacked bottom-up.
#include "game/RewardDialog.h"

#include <vector>

#include "engine/scene/Menu.h"
#include "game/Config.h"
#include "game/DialogMotion.h"
#include "game/PlayScene.h"
#include "game/ReportReceiver.h"
#include "game/Ultils.h"

// Outlives the board that set it: nothing in this file sets it back to false, so a later board
// ignores presses until it is cleared elsewhere.
bool isRewardDialogClicked = false;

namespace {

// Must not exceed Config::kRewardOptionCount, or the pool runs empty and the draw has no valid
// index left.
constexpr int kButtonCount = 3;

// Draws indices into the Config reward tables. A drawn index leaves the pool, which rules out
// repeats without redrawing: from 0 1 2 3 4, j = 1 takes 1 and leaves 0 2 3 4, where j = 1 then
// takes 2.
std::vector<int> drawThreeOptions() {
    std::vector<int> pool;
    for (int i = 0; i < Config::kRewardOptionCount; ++i) pool.push_back(i);
    std::vector<int> chosen;
    for (int k = 0; k < kButtonCount; ++k) {
        // The upper bound is read afresh from the shrinking pool: with five rewards it is 4, then
        // 3, then 2.
        const int j = Ultils::getRandomNumber(0, static_cast<int>(pool.size()) - 1);
        chosen.push_back(pool[j]);
        pool.erase(pool.begin() + j);
    }
    return chosen;
}

}  // namespace

RewardDialog::RewardDialog() {
    initWithFrameName("Choose Reward board.png");
    using Handler = void (RewardDialog::*)(engine::ImageButton*);
    // Indexed by row from the bottom, not by reward; which reward a press means is settled by the
    // button's tag.
    static constexpr Handler kHandlers[kButtonCount] = {&RewardDialog::option1Callback,
                                                        &RewardDialog::option2Callback,
                                                        &RewardDialog::option3Callback};
    auto menu = engine::Menu::create();
    const std::vector<int> options = drawThreeOptions();
    // Doesn't own the button. The RefPtr of each pass ends with it, so the next pass relies on the
    // menu holding the button.
    engine::ImageButton* below = nullptr;
    for (int k = 0; k < kButtonCount; ++k) {
        const std::string& picture = Config::rewardOptionName[options[k]];
        const Handler handler = kHandlers[k];
        // Both button states show the same picture, each through a sprite of its own. The handler
        // is captured by value because it is local to this pass.
        auto button = engine::ImageButton::create(
            engine::Sprite::createWithFrameName(picture).get(),
            engine::Sprite::createWithFrameName(picture).get(),
            [this, handler](engine::ImageButton* sender) { (this->*handler)(sender); });
        // Name and tag are read with the same index, so the two Config tables must keep the same
        // order, or a button would grant another reward than it shows.
        button->setTag(Config::rewardOptionTag[options[k]]);
        // Each button's centre stands 15 points plus the height of the one below above it.
        const float y = below ? below->getPositionY() + 15 + below->getContentSize().height
                              : button->getContentSize().height / 2 + 27;
        // With three buttons 80 high, the centres are 40 + 27 = 67, then 67 + 15 + 80 = 162, then
        // 257.
        button->setPosition(getContentSize().width / 2, y);
        below = button.get();
        menu->addButton(button);
    }
    menu->setPosition(0, 0);
    addChild(menu);
}

void RewardDialog::option1Callback(engine::ImageButton* sender) { choose(sender); }
void RewardDialog::option2Callback(engine::ImageButton* sender) { choose(sender); }
void RewardDialog::option3Callback(engine::ImageButton* sender) { choose(sender); }

void RewardDialog::choose(engine::ImageButton* sender) {
    if (isRewardDialogClicked) return;
    // Raised before the play screen is called, so a second press can't hand over another reward
    // while the first is handled or the board slides out.
    isRewardDialogClicked = true;
    auto* scene = reportReceiver<PlayScene>(*this, "RewardDialog", "reward choice");
    if (!scene) return;
    scene->reward(sender->getTag());
    DialogMotion::slideAway(*this);
}

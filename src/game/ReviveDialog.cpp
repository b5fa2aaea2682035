// The revive board: give up at the bottom, revive above it.
#include "game/ReviveDialog.h"

#include "engine/scene/Menu.h"
#include "game/DialogMotion.h"
#include "game/PlayScene.h"
#include "game/ReportReceiver.h"
#include "game/Tags.h"

// One flag for the whole process, whereas isChoiceMade belongs to a single board; choose tests
// both.
bool isReviveDialogClicked = false;

ReviveDialog::ReviveDialog() {
    initWithFrameName("game over board.png");
    auto giveUp = engine::ImageButton::create(
        "game over button.png", "game over button2.png",
        [this](engine::ImageButton* sender) { option1Callback(sender); });
    // The tag is what tells the choices apart: every button ends in choose, which passes the tag
    // on as the answer.
    giveUp->setTag(Tags::kGiveUp);
    auto revive = engine::ImageButton::create(
        "revive button.png", "revive button2.png",
        [this](engine::ImageButton* sender) { option2Callback(sender); });
    revive->setTag(Tags::kRevive);

    const float centreX = getContentSize().width / 2;
    const float giveUpHeight = giveUp->getContentSize().height;
    giveUp->setPosition(centreX, giveUpHeight / 2 + 60);
    // Uses the lower button's height for both, so the gap is 25 when they are equally high: at 80
    // the centres are 100 and 205, the facing edges 140 and 165.
    revive->setPosition(centreX, giveUp->getPositionY() + 25 + giveUpHeight);

    auto menu = engine::Menu::create({giveUp, revive});
    menu->setPosition(0, 0);
    addChild(menu);
}

void ReviveDialog::option1Callback(engine::ImageButton* sender) { choose(sender); }
void ReviveDialog::option2Callback(engine::ImageButton* sender) { choose(sender); }
void ReviveDialog::option3Callback(engine::ImageButton* sender) { choose(sender); }

void ReviveDialog::choose(engine::ImageButton* sender) {
    if (isReviveDialogClicked || isChoiceMade) return;
    isReviveDialogClicked = true;
    // The board must be a direct child of the play screen, as only the immediate parent is looked
    // at.
    auto* scene = reportReceiver<PlayScene>(*this, "ReviveDialog", "revive choice");
    if (!scene) return;
    // Set before the call, so a press that arrives during revive or the slide stops at the guard
    // above.
    isChoiceMade = true;
    scene->revive(sender->getTag());
    DialogMotion::slideAway(*this);
    isReviveDialogClicked = false;
}

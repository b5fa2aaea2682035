// The board after the hero's death: give up, or revive after a rewarded video. The choice
// goes to the play screen and the board slides away.
#pragma once

#include <string>

#include "engine/scene/ImageButton.h"
#include "engine/scene/Sprite.h"

// Set while a press is being handled.
extern bool isReviveDialogClicked;

class ReviveDialog : public engine::Sprite {
public:
    ReviveDialog();

    void option1Callback(engine::ImageButton* sender);
    void option2Callback(engine::ImageButton* sender);
    void option3Callback(engine::ImageButton* sender);

private:
    void choose(engine::ImageButton* sender);

    // One choice per board: a press while it slides out would ask for a second video or
    // end the run twice.
    bool isChoiceMade = false;
};

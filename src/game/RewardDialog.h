// The board after a won challenge: three different rewards drawn from five; the first press
// hands its reward tag to the play screen and the board slides away.
#pragma once

#include <string>

#include "engine/scene/ImageButton.h"
#include "engine/scene/Sprite.h"

// Set by the first accepted press, cleared by the play screen when the next fight opens.
extern bool isRewardDialogClicked;

class RewardDialog : public engine::Sprite {
public:
    RewardDialog();

    void option1Callback(engine::ImageButton* sender);
    void option2Callback(engine::ImageButton* sender);
    void option3Callback(engine::ImageButton* sender);

private:
    void choose(engine::ImageButton* sender);
};

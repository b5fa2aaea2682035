// The two instruction pages a first-time player sees before the first run; the play button
// slides to the second page, then starts the fight.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/ImageButton.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

class TutorialScene : public engine::Layer {
public:
    static engine::RefPtr<engine::Scene> createScene();
    static engine::RefPtr<TutorialScene> create();

    bool init() override;
    // Builds the pages once the tutorial sheet is in the frame cache.
    void initGame();
    void setUpTouchListener();

    void playCallback(engine::ImageButton* sender);

private:
    TutorialScene() = default;

    engine::Sprite* cardPage = nullptr;    // child of this layer
    engine::Sprite* chargePage = nullptr;  // child of this layer
    engine::Size visibleSize;
};

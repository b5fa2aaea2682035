// The game-over screen: the enemies slain and the highest combo of the last run, with a
// way back home and a way into a new run.
#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/ImageButton.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

class ResultScene : public engine::Layer {
public:
    static engine::RefPtr<engine::Scene> createScene();
    static engine::RefPtr<ResultScene> create();

    bool init() override;
    // Builds the screen once the interface sheets are in the frame cache.
    void initGame();

    void menuCallback(engine::ImageButton* sender);
    void replayCallback(engine::ImageButton* sender);

private:
    ResultScene() = default;

    void addButtons();
    void addNumbers(float iconBottom);
};

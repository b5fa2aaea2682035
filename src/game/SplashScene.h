// The home screen: title and four buttons; starts the background music and leads to the
// tutorial (first run), the play screen or the settings.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/ImageButton.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

class SplashScene : public engine::Layer {
public:
    static engine::RefPtr<engine::Scene> createScene();
    static engine::RefPtr<SplashScene> create();

    // The interface sheets, in loading order; the result screen loads the same ones.
    static const std::vector<std::string>& interfaceSheets();

    bool init() override;
    // Builds the screen once the interface sheets are in the frame cache.
    void initGame();

    void playCallback(engine::ImageButton* sender);
    void settingCallback(engine::ImageButton* sender);
    void leaderboardCallback(engine::ImageButton* sender);
    void moreGamesCallback(engine::ImageButton* sender);

private:
    SplashScene() = default;

    void addButtons(const engine::Sprite& title);
    void startMusicUnlessPlaying();
};

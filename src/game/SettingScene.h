// The music and sound switches. SessionData holds the truth; the four pictures only show it.
// Relies on the interface sheets the home screen has already loaded.
#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/ImageButton.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace engine {
class Touch;
}

class SettingScene : public engine::Layer {
public:
    static engine::RefPtr<engine::Scene> createScene();
    static engine::RefPtr<SettingScene> create();

    bool init() override;
    void setUpTouchListener();
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;

    void backCallback(engine::ImageButton* sender);

private:
    SettingScene() = default;

    static void makeSwitch(const engine::Sprite& caption, bool isOn,
                           engine::RefPtr<engine::Sprite>& on, engine::RefPtr<engine::Sprite>& off);
    static void showSwitch(engine::Sprite& onPicture, engine::Sprite& offPicture, bool isOn);
    void addBackButton(const engine::Sprite& soundCaption);
    // Each does nothing when the switch already shows `on`.
    void switchSound(bool on);
    void switchMusic(bool on);

    engine::Sprite* musicOnSprite = nullptr;  // children of this layer
    engine::Sprite* musicOffSprite = nullptr;
    engine::Sprite* soundOnSprite = nullptr;
    engine::Sprite* soundOffSprite = nullptr;
};

// Building blocks of the desktop host's overlays.
#include "desktop/standins/OverlayStyle.h"

#include "engine/scene/ColorRect.h"
#include "engine/scene/Sprite.h"

namespace desktop {
namespace {

// An empty sprite of `size` carrying a solid rectangle and, optionally, a text.
engine::RefPtr<engine::Sprite> face(engine::Size size, engine::Color3B color, uint8_t opacity,
                                    const std::string& text) {
    engine::RefPtr<engine::Sprite> sprite = engine::Sprite::create();
    // The sprite is created without a picture, so its size is set by hand to match the rectangle.
    sprite->setContentSize(size);
    sprite->addChild(engine::ColorRect::create(color, size, opacity));
    if (!text.empty()) {
        // The caption scales with the face: a button 56 high gets text of size 33.6.
        auto caption =
            OverlayStyle::label(text, OverlayStyle::kTextFont, size.height * 0.6f, {20, 20, 24});
        caption->setPosition(size.width / 2, size.height / 2);
        sprite->addChild(caption);
    }
    return sprite;
}

}  // namespace

engine::RefPtr<engine::Label> OverlayStyle::label(const std::string& text, const char* font,
                                                  float size, engine::Color3B color) {
    engine::RefPtr<engine::Label> label = engine::Label::createWithTTF(text, font, size);
    // With the anchor in the middle, callers can give the centre of a line or column without
    // measuring the text.
    label->setAnchorPoint({0.5f, 0.5f});
    label->setColor(color);
    return label;
}

engine::RefPtr<engine::ImageButton> OverlayStyle::textButton(const std::string& text,
                                                             engine::Size size,
                                                             engine::ImageButton::Handler handler) {
    // Both faces have the same size and caption and differ only in colour, so the text stays in
    // place while the button is held. The local references keep them alive until create returns.
    auto normal = face(size, kAccent, 255, text);
    auto pressed = face(size, {255, 222, 140}, 255, text);
    return engine::ImageButton::create(normal.get(), pressed.get(), std::move(handler));
}

engine::RefPtr<engine::Menu> OverlayStyle::modalMenu(engine::Size screen, engine::Color3B shade,
                                                     uint8_t opacity) {
    // The empty text leaves the backdrop without a caption. An opacity below 255 lets the game
    // show through, as the brief rewarded video does with 200.
    auto backdrop = face(screen, shade, opacity, "");
    // The handler is there but does nothing: the button exists to take the touch, not to act on
    // it.
    auto blocker =
        engine::ImageButton::create(backdrop.get(), nullptr, [](engine::ImageButton*) {});
    blocker->setPosition(screen.width / 2, screen.height / 2);
    engine::RefPtr<engine::Menu> menu = engine::Menu::create();
    // RewardedVideoOverlay adds this menu before its other children and puts its skip button in a
    // separate menu added last, so that the button lies above the blocker.
    menu->addButton(blocker);
    return menu;
}

}  // namespace desktop

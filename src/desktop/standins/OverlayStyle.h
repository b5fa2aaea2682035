// The look shared by the desktop host's overlays: fonts, colours and the text buttons they
// close with. Everything is drawn from solid rectangles and the game's fonts, so the host
// needs no pictures of its own.
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/ImageButton.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"

namespace desktop {

class OverlayStyle {
public:
    static constexpr const char* kTitleFont = "fonts/wendy.ttf";
    static constexpr const char* kTextFont = "fonts/visitor_font.ttf";
    static constexpr engine::Color3B kPanel{34, 38, 48};
    static constexpr engine::Color3B kAccent{242, 180, 36};
    static constexpr engine::Color3B kText{235, 235, 235};

    // A label of `font` at `size`, centred on its position.
    static engine::RefPtr<engine::Label> label(const std::string& text, const char* font,
                                               float size, engine::Color3B color = kText);
    // A button of `size` showing `text`; lighter while held.
    static engine::RefPtr<engine::ImageButton> textButton(const std::string& text,
                                                          engine::Size size,
                                                          engine::ImageButton::Handler handler);
    // A menu with one button that covers the whole screen and does nothing: while it is
    // shown, every touch that no overlay button above it takes is kept from the game.
    static engine::RefPtr<engine::Menu> modalMenu(engine::Size screen, engine::Color3B shade,
                                                  uint8_t opacity);
};

}  // namespace desktop

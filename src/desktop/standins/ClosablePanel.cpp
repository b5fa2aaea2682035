// The panels' dimmed screen, board and close button.
#include "desktop/standins/ClosablePanel.h"

#include "desktop/standins/OverlayStyle.h"
#include "engine/scene/ColorRect.h"
#include "engine/scene/Menu.h"

namespace desktop {

// Stacks a dimming menu, a centred board and a close button, whose own menu is added last so that
// it gets touches before the backdrop does. The button ends in the same close() that other code
// may call.
ClosablePanel::ClosablePanel(engine::Size screen, engine::Size board, float closeAt,
                             std::function<void()> onClosed)
    : onClosed_(std::move(onClosed)) {
    setContentSize(screen);
    addChild(OverlayStyle::modalMenu(screen, {0, 0, 0}, 190));
    auto panel = engine::ColorRect::create(OverlayStyle::kPanel, board);
    panel->setPosition((screen.width - board.width) / 2, (screen.height - board.height) / 2);
    addChild(panel);
    auto closeButton =
        OverlayStyle::textButton("CLOSE", {200, 60}, [this](engine::ImageButton*) { close(); });
    // A closeAt of -200 on a screen 640 high puts the button at y = 120.
    closeButton->setPosition(screen.width / 2, screen.height / 2 + closeAt);
    addChild(engine::Menu::create({closeButton}));
}

void ClosablePanel::close() {
    // A repeated call, even one made from the callback, stops here, so onClosed_ runs at most
    // once.
    if (closed_) return;
    closed_ = true;
    engine::RefPtr<ClosablePanel> keep =
        engine::RefPtr<ClosablePanel>::retain(this);  // the parent may hold the last reference
    removeFromParent();
    if (onClosed_) onClosed_();
}

}  // namespace desktop

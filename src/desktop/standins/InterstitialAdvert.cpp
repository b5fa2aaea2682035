// The interstitial advert's panel and its close button.
#include "desktop/standins/InterstitialAdvert.h"

#include "desktop/standins/OverlayStyle.h"
#include "engine/scene/ColorRect.h"

namespace desktop {

engine::RefPtr<InterstitialAdvert> InterstitialAdvert::create(engine::Size screen,
                                                              std::function<void()> onClosed) {
    return engine::RefPtr<InterstitialAdvert>::adopt(
        new InterstitialAdvert(screen, std::move(onClosed)));
}

InterstitialAdvert::InterstitialAdvert(engine::Size screen, std::function<void()> onClosed)
    : onClosed_(std::move(onClosed)) {
    setContentSize(screen);
    addChild(OverlayStyle::modalMenu(screen, {0, 0, 0}, 200));

    const engine::Size panel(720, 400);
    auto board = engine::ColorRect::create(OverlayStyle::kPanel, panel);
    board->setPosition((screen.width - panel.width) / 2, (screen.height - panel.height) / 2);
    addChild(board);
    auto title = OverlayStyle::label("ADVERT", OverlayStyle::kTitleFont, 64, OverlayStyle::kAccent);
    title->setPosition(screen.width / 2, screen.height / 2 + 110);
    addChild(title);
    auto text =
        OverlayStyle::label("interstitial advert (desktop stand-in)", OverlayStyle::kTextFont, 28);
    text->setPosition(screen.width / 2, screen.height / 2 + 10);
    addChild(text);

    // A menu of its own, drawn over the panel: being topmost it sees touches before the
    // backdrop's menu takes them.
    auto closeButton =
        OverlayStyle::textButton("CLOSE", {200, 60}, [this](engine::ImageButton*) { close(); });
    closeButton->setPosition(screen.width / 2, screen.height / 2 - 120);
    addChild(engine::Menu::create({closeButton}));
}

void InterstitialAdvert::close() {
    if (closed_) return;
    closed_ = true;
    engine::RefPtr<InterstitialAdvert> keep =
        engine::RefPtr<InterstitialAdvert>::retain(this);  // the parent may hold the last reference
    removeFromParent();
    if (onClosed_) onClosed_();
}

}  // namespace desktop

// The banner strip's look.
#include "desktop/standins/BannerStrip.h"

#include "desktop/standins/OverlayStyle.h"
#include "engine/scene/ColorRect.h"

namespace desktop {

// Builds the strip from a panel, a thin accent line, a tag and a text, all placed relative to the
// strip's own corner.
engine::RefPtr<BannerStrip> BannerStrip::create(engine::Size screen) {
    return engine::RefPtr<BannerStrip>::adopt(new BannerStrip(screen));
}

BannerStrip::BannerStrip(engine::Size screen) {
    // On a screen 1136 wide the strip is 681.6 wide and starts at x = 227.2.
    const engine::Size size(screen.width * 0.6f, kHeight);
    setContentSize(size);
    setPosition((screen.width - size.width) / 2, 0);
    addChild(engine::ColorRect::create(OverlayStyle::kPanel, size, 235));
    addChild(engine::ColorRect::create(OverlayStyle::kAccent, {size.width, 3}));
    auto tag = OverlayStyle::label("AD", OverlayStyle::kTitleFont, 26, OverlayStyle::kAccent);
    tag->setPosition(36, size.height / 2);
    addChild(tag);
    auto text =
        OverlayStyle::label("banner advert (desktop stand-in)", OverlayStyle::kTextFont, 26);
    // 20 right of the middle, since the tag takes up the left end.
    text->setPosition(size.width / 2 + 20, size.height / 2);
    addChild(text);
}

}  // namespace desktop

// The save notice and its timer.
#include "desktop/standins/SaveNotice.h"

#include "desktop/standins/OverlayStyle.h"
#include "engine/actions/Actions.h"
#include "engine/scene/ColorRect.h"

namespace desktop {

engine::RefPtr<SaveNotice> SaveNotice::create(engine::Size screen, const char* title,
                                              const char* line) {
    auto notice = engine::RefPtr<SaveNotice>::adopt(new SaveNotice(screen, title, line));
    SaveNotice* self = notice.get();
    // The notice's own action: removing it early drops the timer with it.
    notice->runAction(engine::Sequence::make(
        engine::DelayTime::create(kSeconds), engine::CallFunc::create([self] {
            engine::RefPtr<SaveNotice> keep = engine::RefPtr<SaveNotice>::retain(self);
            self->removeFromParent();
        })));
    return notice;
}

// Along the foot of the screen, below the tutorial's play button and clear of its text and
// of the home screen's buttons. The game's fonts have capitals only, so the folder's name,
// whose case matters, is left to the terminal's line; the panel says where to look.
SaveNotice::SaveNotice(engine::Size screen, const char* titleText, const char* line) {
    const engine::Size size(kWidth, kHeight);
    setContentSize(size);
    setPosition((screen.width - size.width) / 2, kBottom);
    addChild(engine::ColorRect::create(OverlayStyle::kPanel, size, 240));
    addChild(engine::ColorRect::create(OverlayStyle::kAccent, {6, size.height}));
    auto title = OverlayStyle::label(titleText, OverlayStyle::kTextFont, 26, OverlayStyle::kAccent);
    title->setPosition(size.width / 2, 35);
    addChild(title);
    auto where = OverlayStyle::label(line, OverlayStyle::kTextFont, 18, OverlayStyle::kText);
    where->setPosition(size.width / 2, 13);
    addChild(where);
}

}  // namespace desktop

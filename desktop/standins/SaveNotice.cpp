// The save notice and its timer.
#include "desktop/standins/SaveNotice.h"

#include "desktop/standins/OverlayStyle.h"
#include "engine/actions/Actions.h"
#include "engine/scene/ColorRect.h"

namespace desktop {

engine::RefPtr<SaveNotice> SaveNotice::create(engine::Size screen, const std::string& folder) {
    auto notice = engine::RefPtr<SaveNotice>::adopt(new SaveNotice(screen, folder));
    SaveNotice* self = notice.get();
    // The notice's own action: removing it early drops the timer with it.
    notice->runAction(engine::Sequence::make(engine::DelayTime::create(kSeconds), engine::CallFunc::create([self] {
                          engine::RefPtr<SaveNotice> keep = engine::RefPtr<SaveNotice>::retain(self);
                          self->removeFromParent();
                      })));
    return notice;
}

// In the middle of the screen's lower half, where no button of any screen lies beneath the
// words, and wide enough for a long folder name in the smaller line.
SaveNotice::SaveNotice(engine::Size screen, const std::string& folder) {
    const engine::Size size(900, 96);
    setContentSize(size);
    setPosition((screen.width - size.width) / 2, 96);
    addChild(engine::ColorRect::create(OverlayStyle::kPanel, size, 240));
    addChild(engine::ColorRect::create(OverlayStyle::kAccent, {6, size.height}));
    auto title = OverlayStyle::label("PROGRESS IS NOT BEING SAVED", OverlayStyle::kTextFont, 30, OverlayStyle::kAccent);
    title->setPosition(size.width / 2, 64);
    addChild(title);
    auto where = OverlayStyle::label("the data folder " + folder + " cannot be written", OverlayStyle::kTextFont, 18,
                                     OverlayStyle::kText);
    where->setPosition(size.width / 2, 28);
    addChild(where);
}

}  // namespace desktop

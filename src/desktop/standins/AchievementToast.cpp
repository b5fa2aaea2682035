// The achievement notice and its timer.
#include "desktop/standins/AchievementToast.h"

#include "desktop/standins/GameServiceNames.h"
#include "desktop/standins/OverlayStyle.h"
#include "engine/actions/Actions.h"
#include "engine/scene/ColorRect.h"

namespace desktop {

engine::RefPtr<AchievementToast> AchievementToast::create(engine::Size screen,
                                                          const std::string& achievementId,
                                                          std::function<void()> onGone) {
    auto toast =
        engine::RefPtr<AchievementToast>::adopt(new AchievementToast(screen, achievementId));
    AchievementToast* self = toast.get();
    // The timer is the toast's own action: removing the toast early drops it with the toast.
    toast->runAction(engine::Sequence::make(
        engine::DelayTime::create(kSeconds), engine::CallFunc::create([self, onGone] {
            engine::RefPtr<AchievementToast> keep = engine::RefPtr<AchievementToast>::retain(self);
            self->removeFromParent();
            if (onGone) onGone();
        })));
    return toast;
}

// One line in the strip of sky above the fight's labels, so the level and the power stay
// readable while it shows.
AchievementToast::AchievementToast(engine::Size screen, const std::string& achievementId) {
    const engine::Size size(640, 48);
    setContentSize(size);
    setPosition((screen.width - size.width) / 2, screen.height - size.height - 8);
    addChild(engine::ColorRect::create(OverlayStyle::kPanel, size, 240));
    addChild(engine::ColorRect::create(OverlayStyle::kAccent, {6, size.height}));
    auto text =
        OverlayStyle::label("ACHIEVEMENT: " + GameServiceNames::achievementName(achievementId),
                            OverlayStyle::kTextFont, 30, OverlayStyle::kAccent);
    text->setPosition(size.width / 2, size.height / 2);
    addChild(text);
}

}  // namespace desktop

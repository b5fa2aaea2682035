// A short notice at the top of the screen that an achievement was earned. It takes no
// touches and goes by itself.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Node.h"

namespace desktop {

class AchievementToast : public engine::Node {
public:
    static constexpr double kSeconds = 2.5;

    // `onGone` runs once the toast has left the screen.
    static engine::RefPtr<AchievementToast> create(engine::Size screen,
                                                   const std::string& achievementId,
                                                   std::function<void()> onGone);
    std::string className() const override { return "AchievementToast"; }

private:
    AchievementToast(engine::Size screen, const std::string& achievementId);
};

}  // namespace desktop

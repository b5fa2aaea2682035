// The game's application object: the launch hook that sets up the view, the reminder, the
// interstitial and the sounds before showing the home screen, and the two lifecycle hooks.
#pragma once

#include <ctime>
#include <functional>

#include "engine/app/Application.h"
#include "engine/base/Size.h"

class GameApp : public engine::Application {
public:
    using Clock = std::function<std::time_t()>;

    // The size every screen is laid out for, stretched to the whole screen; the boot hands it
    // to the engine, so that the frame is drawn at it from the first one on.
    static constexpr engine::Size kDesignSize{1136, 640};

    GameApp();

    bool onLaunch() override;
    void onEnterBackground() override;
    void onEnterForeground() override;
    void initSurfaceAttributes(engine::SurfaceAttributes& attributes) override;

    // Tests fix the launch time through this; the default reads the system clock.
    void setClock(Clock clock) { clock_ = std::move(clock); }

    // Whole seconds from `now` to the next 21:30:00 local time, 0 when it is exactly then.
    static int reminderDelaySeconds(std::time_t now);

private:
    void scheduleReminder();
    static void preloadSounds();

    Clock clock_;
};

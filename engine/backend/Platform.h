// The window, input and device side of the engine. The only implementation is the SDL one
// in backend/sdl; nothing outside that folder includes SDL.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "audio/Audio.h"
#include "render/Renderer.h"

namespace engine {

class EventDispatcher;

struct PlatformOptions {
    bool headless = true;  // no window: draw into an off-screen picture
    bool fillDisplay = false;  // full screen at the display's size (a phone)
    bool mute = false;     // no audio device; requests are still recorded
    std::string title = "Varnok";
    int windowWidth = 1136;
    int windowHeight = 640;
    Size designSize{1136, 640};
    std::string resourceDir = "Resources";  // where sound names are looked up
};

enum class AppEvent { Quit, EnterBackground, EnterForeground };

class Platform {
public:
    virtual ~Platform() = default;

    virtual Renderer& renderer() = 0;
    virtual ImageDecoder& imageDecoder() = 0;
    virtual Audio& audio() = 0;

    // Reads pending window and input events. Mouse and finger events become touches in
    // design coordinates (exact fit, y up) queued on `touches`; minimise/restore and quit
    // become AppEvents, and so do a phone's application events (entering the background,
    // returning to the foreground, being terminated). F11 toggles fullscreen inside the platform.
    virtual void pumpEvents(EventDispatcher& touches, std::vector<AppEvent>& out) = 0;
    virtual void present() = 0;
    virtual bool isHeadless() const = 0;
    // Seconds since an arbitrary start, monotonic, for frame pacing.
    virtual double now() const = 0;
    virtual void sleep(double seconds) = 0;

    static std::unique_ptr<Platform> createSdl(const PlatformOptions& options);
    // The system's storage folder for this app (a phone's internal storage), ending in '/';
    // empty when there is none.
    static std::string appDataDir();
};

}  // namespace engine

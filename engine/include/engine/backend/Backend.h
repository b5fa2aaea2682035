// The window, input and device side of the engine. The only implementation is the SDL one
// in backend/sdl; nothing outside that folder includes SDL.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/audio/Audio.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

namespace engine {

class EventDispatcher;

// Where a desktop window stood, in the screen's points: its windowed place and size, and
// whether it was full screen (the windowed place is what it returns to).
struct WindowPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool fullscreen = false;
};

struct BackendOptions {
    bool headless = true;      // no window: draw into an off-screen picture
    bool fillDisplay = false;  // full screen at the display's size (a phone)
    bool mute = false;         // no audio device; requests are still recorded
    // With a window: refuse (NoDisplayError) a video driver that shows nothing, such as
    // SDL's offscreen and dummy drivers, rather than play on unseen.
    bool requireDisplay = false;
    std::string title = "Varnok";
    // The window's first size; 0 takes the design size.
    int windowWidth = 0;
    int windowHeight = 0;
    // A window that loses the focus goes to the background as a minimised one does (a
    // desktop's choice: a window behind another is not being played). Off, only
    // minimising and a phone's application events send it there, and a focus loss alone
    // (a phone's notification shade, a dialog in front) is no more than FocusLost.
    bool backgroundWhenUnfocused = false;
    // Where the last run's window stood; a place off every display falls back to the centre.
    std::optional<WindowPlacement> placement;
    Size designSize;                        // required: the size the frame is drawn at
    std::string resourceDir = "Resources";  // where sound names are looked up
    // What the view's drawing surface is made with (a window's; headless has none to make).
    SurfaceAttributes surface;
};

// The lifecycle as the backend reports it. EnterBackground and EnterForeground are the
// application going away and coming back (minimised and restored, a phone's activity paused
// and resumed); FocusLost and FocusGained say only that another window or a system panel
// has taken the input, for a host to act on as it chooses.
enum class AppEvent { Quit, EnterBackground, EnterForeground, LowMemory, FocusLost, FocusGained };

class Backend {
public:
    virtual ~Backend() = default;

    virtual Renderer& renderer() = 0;
    virtual ImageDecoder& imageDecoder() = 0;
    virtual Audio& audio() = 0;

    // Reads pending window and input events. Mouse and finger events become touches in
    // design coordinates (through the same fit as the picture, y up) and key presses become
    // keys, both queued on `touches`; the system's low-memory warning becomes
    // AppEvent::LowMemory; minimise/restore, a phone's application events (entering the
    // background, returning to the foreground, being terminated) and quit become AppEvents,
    // focus lost/gained become FocusLost/FocusGained (and a background, when the options
    // ask). F11 toggles fullscreen inside the backend.
    virtual void pumpEvents(EventDispatcher& touches, std::vector<AppEvent>& out) = 0;
    virtual void present() = 0;
    // The attributes the view's drawing surface was asked for.
    virtual SurfaceAttributes surfaceAttributes() const = 0;
    virtual bool isHeadless() const = 0;
    // Seconds since an arbitrary start, monotonic, for frame pacing.
    virtual double now() const = 0;
    virtual void sleep(double seconds) = 0;
    // The window's placement now; empty without a window.
    virtual std::optional<WindowPlacement> windowPlacement() const { return std::nullopt; }
    // The picture the window system shows for the window; nothing without a window.
    virtual void setWindowIcon(const Image&) {}
    // Hands `url` to the user's browser; empty when it went, else why not. Never through a
    // shell; without a window there is nobody to see a browser, so nothing opens.
    virtual std::string openUrl(const std::string&) {
        return "there is no window to open a browser from";
    }

    static std::unique_ptr<Backend> createSdl(const BackendOptions& options);
    // The system's storage folder for this app (a phone's internal storage), ending in '/';
    // empty when there is none.
    static std::string appDataDir();
};

// Makes the backend, and with it the view, from the options the engine hands it.
using BackendFactory = std::function<std::unique_ptr<Backend>(const BackendOptions&)>;

}  // namespace engine

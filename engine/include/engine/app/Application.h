// The game's application object: the hooks the engine calls at launch and when the app
// goes to the background and comes back.
#pragma once

namespace engine {

// The drawing surface's bits per channel and of its depth and stencil buffers. The engine's
// own choice, for an application that states none: colour only.
struct SurfaceAttributes {
    int red = 8, green = 8, blue = 8, alpha = 0, depth = 0, stencil = 0;
    bool operator==(const SurfaceAttributes&) const = default;
};

class Application {
public:
    virtual ~Application() = default;

    // Asked before the view exists.
    virtual void initSurfaceAttributes(SurfaceAttributes& attributes) { (void)attributes; }
    // Returns true when the launch succeeded.
    virtual bool onLaunch() = 0;
    virtual void onEnterBackground() = 0;
    virtual void onEnterForeground() = 0;
};

}  // namespace engine

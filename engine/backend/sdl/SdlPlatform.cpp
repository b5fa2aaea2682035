// The SDL platform. Window coordinates are y down and follow the window's size; touches
// leave here in design coordinates (y up), stretched exactly as the picture is.
#include "backend/sdl/SdlPlatform.h"

#include <stdexcept>
#include <thread>

#include "base/Log.h"
#include "input/EventDispatcher.h"

namespace engine {

std::unique_ptr<Platform> Platform::createSdl(const PlatformOptions& options) {
    return std::make_unique<SdlPlatform>(options);
}

// SDL_GetPrefPath creates the directory if needed and returns it with a trailing separator. An
// empty result means that no such directory could be had, so callers must check before appending a
// file name.
std::string Platform::appDataDir() {
    char* path = SDL_GetPrefPath("Varnok", "varnok");
    if (!path) return {};
    std::string dir = path;
    // SDL allocated the string, so SDL must free it, after the copy is made.
    SDL_free(path);
    return dir;
}

namespace {

SdlPtr<SDL_Window> openWindow(const PlatformOptions& options) {
    int width = options.windowWidth;
    int height = options.windowHeight;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN;
    SDL_DisplayMode display;
    // If the desktop mode cannot be read, the condition fails and the window opens at the size and
    // with the resizable flag set above.
    if (options.fillDisplay && SDL_GetDesktopDisplayMode(0, &display) == 0) {
        width = display.w;
        height = display.h;
        flags = SDL_WINDOW_FULLSCREEN | SDL_WINDOW_SHOWN;
    }
    SdlPtr<SDL_Window> window(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                               width, height, flags));
    if (!window) throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
    return window;
}

}  // namespace

// Headless runs get a null window and an off-screen renderer of the design size. Otherwise the
// renderer is built on the raw window pointer, so window_ has to be initialised before renderer_.
SdlPlatform::SdlPlatform(const PlatformOptions& options)
    : options_(options), session_(!options.headless),
      window_(options.headless ? nullptr : openWindow(options)),
      renderer_(options.headless ? SdlRenderer::createHeadless(options.designSize)
                                 : SdlRenderer::createForWindow(window_.get(), options.designSize)),
      audio_(std::make_unique<SdlAudio>(options.resourceDir, options.mute)) {
    if (window_) {
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(window_.get(), &width, &height);
        log("window %dx%d, renderer %s", width, height, renderer_->driverName());
    }
}

SdlPlatform::~SdlPlatform() {
    // The renderer's textures and the audio's sounds go before the window and the libraries.
    audio_.reset();
    renderer_.reset();
    window_.reset();
}

// Seconds since start_, on the steady clock, so changes to the system time cannot make it jump or
// run backwards.
double SdlPlatform::now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void SdlPlatform::sleep(double seconds) {
    // Zero or negative waits return at once, so a caller that is already late can pass its
    // remaining time unchecked.
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// --- events ----------------------------------------------------------------------------

void SdlPlatform::pumpEvents(EventDispatcher& touches, std::vector<AppEvent>& out) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(event, touches, out);
}

void SdlPlatform::handleEvent(const SDL_Event& event, EventDispatcher& touches, std::vector<AppEvent>& out) {
    switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        out.push_back(AppEvent::Quit);
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        out.push_back(AppEvent::EnterBackground);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        out.push_back(AppEvent::EnterForeground);
        break;
    case SDL_WINDOWEVENT:
        handleWindowEvent(event.window, out);
        break;
    case SDL_KEYDOWN:
        // Holding the key sends repeated key-downs; without the repeat test the window would flip
        // in and out of full screen until release.
        if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat) toggleFullscreen();
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        handleMouseButton(event.button, touches);
        break;
    case SDL_MOUSEMOTION:
        handleMouseMotion(event.motion, touches);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        handleFinger(event.tfinger, touches);
        break;
    default:
        break;
    }
}

void SdlPlatform::handleWindowEvent(const SDL_WindowEvent& event, std::vector<AppEvent>& out) {
    // minimized_ lets a repeated minimise event through only once, and pairs each return reported
    // here with an earlier departure.
    if (event.event == SDL_WINDOWEVENT_MINIMIZED && !minimized_) {
        minimized_ = true;
        out.push_back(AppEvent::EnterBackground);
    } else if (event.event == SDL_WINDOWEVENT_RESTORED && minimized_) {
        // Restoring from maximised also sends this; only a return from the background counts.
        minimized_ = false;
        out.push_back(AppEvent::EnterForeground);
    }
    // A resize needs nothing here: every frame is stretched to the window's current size.
}

// The left button plays touch 0. mouseDown_ keeps its events paired: a second press without a
// release is dropped, and so is a release whose press was never seen.
void SdlPlatform::handleMouseButton(const SDL_MouseButtonEvent& event, EventDispatcher& touches) {
    // SDL also reports fingers as mouse clicks; those arrive as finger events too.
    if (event.which == SDL_TOUCH_MOUSEID || event.button != SDL_BUTTON_LEFT) return;
    const Vec2 point = windowToDesign(event.x, event.y);
    if (event.type == SDL_MOUSEBUTTONDOWN && !mouseDown_) {
        mouseDown_ = true;
        touches.injectTouchBegan(0, point);
    } else if (event.type == SDL_MOUSEBUTTONUP && mouseDown_) {
        mouseDown_ = false;
        touches.injectTouchEnded(0, point);
    }
}

void SdlPlatform::handleMouseMotion(const SDL_MouseMotionEvent& event, EventDispatcher& touches) {
    // Motion counts only while the button is held, so hovering produces no touch.
    if (event.which == SDL_TOUCH_MOUSEID || !mouseDown_) return;
    touches.injectTouchMoved(0, windowToDesign(event.x, event.y));
}

// SDL gives finger positions as fractions of the window, so they skip windowToDesign and its size
// lookup.
void SdlPlatform::handleFinger(const SDL_TouchFingerEvent& event, EventDispatcher& touches) {
    const Vec2 point = normalizedToDesign(event.x, event.y);
    if (event.type == SDL_FINGERDOWN) {
        touches.injectTouchBegan(claimFingerId(event.fingerId), point);
        return;
    }
    auto it = fingers_.find(event.fingerId);
    if (it == fingers_.end()) return;  // went down before we were listening
    if (event.type == SDL_FINGERMOTION) {
        touches.injectTouchMoved(it->second, point);
    } else {
        // The touch ends before the entry is erased, because the iterator supplies its id. Erasing
        // then frees that id for the next finger.
        touches.injectTouchEnded(it->second, point);
        fingers_.erase(it);
    }
}

// A finger already in the map keeps its id. Otherwise, with ids 1 and 3 in use, the search tries
// 1, then 2, and the new finger gets 2.
int SdlPlatform::claimFingerId(SDL_FingerID finger) {
    if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
    // The lowest free id, so that ids stay small however many touches come and go.
    auto inUse = [this](int id) {
        for (const auto& entry : fingers_)
            if (entry.second == id) return true;
        return false;
    };
    int id = kFirstFingerId;
    while (inUse(id)) ++id;
    fingers_[finger] = id;
    return id;
}

void SdlPlatform::toggleFullscreen() {
    if (!window_) return;
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so this test
    // recognises both the mode set below and the one openWindow uses to fill the display.
    const bool fullscreen = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
    if (SDL_SetWindowFullscreen(window_.get(), fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        logError("cannot switch fullscreen: %s", SDL_GetError());
}

// Dividing by the current window size turns pixels into fractions, so a resize needs no stored
// scale. Without a window the design size stands in, and x passes through unscaled.
Vec2 SdlPlatform::windowToDesign(int x, int y) const {
    int width = static_cast<int>(options_.designSize.width);
    int height = static_cast<int>(options_.designSize.height);
    if (window_) SDL_GetWindowSize(window_.get(), &width, &height);
    // A window with no area would mean dividing by zero; such points become the default Vec2.
    if (width <= 0 || height <= 0) return {};
    return normalizedToDesign(static_cast<float>(x) / static_cast<float>(width),
                              static_cast<float>(y) / static_cast<float>(height));
}

// Flips y and scales each axis on its own. In an 800x600 window with a 1000x500 design, pixel
// (200, 150) is (0.25, 0.25) and becomes (250, 375). Nothing is clamped, so a drag that leaves the
// window yields points outside the design area.
Vec2 SdlPlatform::normalizedToDesign(float x, float y) const {
    return {x * options_.designSize.width, (1.0f - y) * options_.designSize.height};
}

}  // namespace engine

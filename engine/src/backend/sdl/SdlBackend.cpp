// The SDL backend. Window coordinates are y down and follow the window's size; touches
// leave here in design coordinates (y up), through the renderer's fit of the picture.
#include "backend/sdl/SdlBackend.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <thread>

#include "engine/backend/NoDisplayError.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"

namespace engine {

std::unique_ptr<Backend> Backend::createSdl(const BackendOptions& options) {
    if (options.designSize.width <= 0 || options.designSize.height <= 0)
        throw std::invalid_argument(
            "BackendOptions.designSize is empty; the frame needs a size to be drawn at");
    return std::make_unique<SdlBackend>(options);
}

std::string Backend::appDataDir() {
    char* path = SDL_GetPrefPath("Varnok", "varnok");
    if (!path) return {};
    std::string dir = path;
    SDL_free(path);
    return dir;
}

namespace {

// SDL falls back to drivers that draw where nobody sees them when there is no display;
// a window nobody can see is no window at all.
void requireVisibleDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    if (name.empty() || name == "offscreen" || name == "dummy")
        throw NoDisplayError(NoDisplayError::Reason::OnlyUnseenDriver,
                             "no display: SDL found only its \"" +
                                 (name.empty() ? std::string("none") : name) +
                                 "\" video driver, which shows nothing");
}

// A saved place is used only where some display still shows the window's middle.
bool onSomeDisplay(const WindowPlacement& p) {
    const SDL_Point middle{p.x + p.width / 2, p.y + p.height / 2};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_PointInRect(&middle, &bounds)) return true;
    }
    return false;
}

// The display a saved place shows on: the one under the window's middle, else the first.
SDL_Rect displayFor(const WindowPlacement& p) {
    const SDL_Point middle{p.x + p.width / 2, p.y + p.height / 2};
    SDL_Rect first{0, 0, 0, 0};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayUsableBounds(i, &bounds) != 0 && SDL_GetDisplayBounds(i, &bounds) != 0)
            continue;
        if (SDL_PointInRect(&middle, &bounds)) return bounds;
        if (first.w == 0) first = bounds;
    }
    return first;
}

// A saved size larger than the display (a damaged or hand-made file, or a display that
// shrank) would open a window nobody can see whole, and cost the memory of its picture:
// the size is cut to the display, at least the smallest readable one, and the place moved
// so that the window lies on it.
WindowPlacement fittedToDisplay(WindowPlacement p) {
    const SDL_Rect display = displayFor(p);
    if (display.w <= 0 || display.h <= 0) return p;
    p.width =
        std::max(std::min(p.width, display.w), std::min(SdlBackend::kMinimumWidth, display.w));
    p.height =
        std::max(std::min(p.height, display.h), std::min(SdlBackend::kMinimumHeight, display.h));
    p.x = std::clamp(p.x, display.x, display.x + display.w - p.width);
    p.y = std::clamp(p.y, display.y, display.y + display.h - p.height);
    return p;
}

// SDL makes the drawing surface (the GL or EGL configuration) from these when it opens the
// window and its renderer, so they go first.
void askForSurface(const SurfaceAttributes& surface) {
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, surface.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, surface.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, surface.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, surface.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, surface.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, surface.stencil);
}

SdlPtr<SDL_Window> openWindow(const BackendOptions& options) {
    if (options.requireDisplay) requireVisibleDisplay();
    askForSurface(options.surface);
    int width =
        options.windowWidth > 0 ? options.windowWidth : static_cast<int>(options.designSize.width);
    int height = options.windowHeight > 0 ? options.windowHeight
                                          : static_cast<int>(options.designSize.height);
    int x = SDL_WINDOWPOS_CENTERED;
    int y = SDL_WINDOWPOS_CENTERED;
    if (options.placement && !options.fillDisplay) {
        const WindowPlacement fitted = fittedToDisplay(*options.placement);
        width = fitted.width;
        height = fitted.height;
        if (onSomeDisplay(*options.placement)) {
            x = fitted.x;
            y = fitted.y;
        }
    }
    // High-density displays get a drawing surface at their pixel size; the fit is in pixels.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
    SDL_DisplayMode display;
    if (options.fillDisplay && SDL_GetDesktopDisplayMode(0, &display) == 0) {
        width = display.w;
        height = display.h;
        flags = SDL_WINDOW_FULLSCREEN | SDL_WINDOW_SHOWN;
    }
    SdlPtr<SDL_Window> window(SDL_CreateWindow(options.title.c_str(), x, y, width, height, flags));
    if (!window) throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
    if (!options.fillDisplay)
        SDL_SetWindowMinimumSize(window.get(), SdlBackend::kMinimumWidth,
                                 SdlBackend::kMinimumHeight);
    return window;
}

// A display filled is a phone's screen, which the picture fills exactly, as the game asks;
// a window keeps the picture's shape with bars, since its shape is the player's to choose.
FitMode fitOf(const BackendOptions& options) {
    return options.fillDisplay ? FitMode::ExactFit : FitMode::KeepShape;
}

// Layout-aware: the key that shows "q" is Q whatever the keyboard.
std::optional<Key> keyOf(SDL_Keycode sym) {
    switch (sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Back;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_BACKSPACE: return Key::Backspace;
    default: break;
    }
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9)
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (sym - SDLK_KP_1));
    Key key;
    if (sym >= 0 && sym < 128 && keyForCharacter(static_cast<char>(sym), key)) return key;
    return std::nullopt;
}

}  // namespace

SdlBackend::SdlBackend(const BackendOptions& options)
    : options_(options),
      session_(!options.headless),
      window_(options.headless ? nullptr : openWindow(options)),
      renderer_(options.headless ? SdlRenderer::createHeadless(options.designSize)
                                 : SdlRenderer::createForWindow(window_.get(), options.designSize,
                                                                fitOf(options))),
      audio_(std::make_unique<SdlAudio>(options.resourceDir, options.mute)) {
    if (window_) {
        if (options.placement && !options.placement->fullscreen && !options.fillDisplay &&
            onSomeDisplay(*options.placement)) {
            SDL_Point asked{0, 0};  // the fitted place the window was opened at
            SDL_GetWindowPosition(window_.get(), &asked.x, &asked.y);
            expectManagerMove(asked);
        }
        rememberWindowedPlace();
        if (options.placement && options.placement->fullscreen && !options.fillDisplay)
            toggleFullscreen();
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(window_.get(), &width, &height);
        log("window %dx%d, renderer %s%s", width, height, renderer_->driverName(),
            renderer_->isVsynced() ? " with vsync" : "");
    }
}

SdlBackend::~SdlBackend() {
    // The renderer's textures and the audio's sounds go before the window and the libraries.
    audio_.reset();
    renderer_.reset();
    window_.reset();
}

double SdlBackend::now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void SdlBackend::sleep(double seconds) {
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// --- events ----------------------------------------------------------------------------

void SdlBackend::pumpEvents(EventDispatcher& touches, std::vector<AppEvent>& out) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(event, touches, out);
}

void SdlBackend::handleEvent(const SDL_Event& event, EventDispatcher& touches,
                             std::vector<AppEvent>& out) {
    switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING: out.push_back(AppEvent::Quit); break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERFOREGROUND: handleAppEvent(event.type, out); break;
    case SDL_APP_LOWMEMORY: out.push_back(AppEvent::LowMemory); break;
    case SDL_WINDOWEVENT: handleWindowEvent(event.window, out); break;
    case SDL_KEYDOWN: handleKey(event.key, touches); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: handleMouseButton(event.button, touches); break;
    case SDL_MOUSEMOTION: handleMouseMotion(event.motion, touches); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: handleFinger(event.tfinger, touches); break;
    default: break;
    }
}

void SdlBackend::handleWindowEvent(const SDL_WindowEvent& event, std::vector<AppEvent>& out) {
    const bool wasAway = isAway();
    switch (event.event) {
    case SDL_WINDOWEVENT_MOVED:
        keepRestoredPlace();
        rememberWindowedPlace();
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        holdMinimumSize();
        rememberWindowedPlace();
        break;
    case SDL_WINDOWEVENT_MINIMIZED: minimized_ = true; break;
    case SDL_WINDOWEVENT_RESTORED:
        // Restoring from maximised also sends this; it changes nothing then.
        minimized_ = false;
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        // A phone's activity loses the focus without any pause under a notification shade,
        // a permission dialog or in split screen: the game is still in front and plays on.
        if (unfocused_ == (event.event == SDL_WINDOWEVENT_FOCUS_LOST)) return;
        unfocused_ = event.event == SDL_WINDOWEVENT_FOCUS_LOST;
        out.push_back(unfocused_ ? AppEvent::FocusLost : AppEvent::FocusGained);
        break;
#ifdef __EMSCRIPTEN__
    // A browser hides the page when its tab goes behind another or the browser is
    // minimised: the app in the background, as a phone's paused activity is.
    case SDL_WINDOWEVENT_HIDDEN: appPaused_ = true; break;
    case SDL_WINDOWEVENT_SHOWN: appPaused_ = false; break;
#endif
    default:
        // A resize needs nothing here: every frame is fitted to the window's current size.
        return;
    }
    reportAway(wasAway, out);
}

// The activity's pause and resume; the rest of SDL's application events say nothing new.
void SdlBackend::handleAppEvent(Uint32 type, std::vector<AppEvent>& out) {
    const bool wasAway = isAway();
    appPaused_ = type == SDL_APP_WILLENTERBACKGROUND;
    reportAway(wasAway, out);
}

void SdlBackend::reportAway(bool wasAway, std::vector<AppEvent>& out) {
    if (isAway() == wasAway) return;
    // As a phone does, the sound stops while the game is away; the game's own music state
    // is left alone, so the track goes on where it was when the game comes back.
    audio_->setOutputPaused(isAway());
    out.push_back(isAway() ? AppEvent::EnterBackground : AppEvent::EnterForeground);
}

void SdlBackend::handleKey(const SDL_KeyboardEvent& event, EventDispatcher& input) {
    // A held key repeats; a player presses a button once per press.
    if (event.repeat) return;
    const SDL_Keycode sym = event.keysym.sym;
    if (sym == SDLK_F11) {
        toggleFullscreen();
        return;
    }
    if (const std::optional<Key> key = keyOf(sym)) input.injectKey(*key);
}

void SdlBackend::handleMouseButton(const SDL_MouseButtonEvent& event, EventDispatcher& touches) {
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

void SdlBackend::handleMouseMotion(const SDL_MouseMotionEvent& event, EventDispatcher& touches) {
    if (event.which == SDL_TOUCH_MOUSEID || !mouseDown_) return;
    touches.injectTouchMoved(0, windowToDesign(event.x, event.y));
}

void SdlBackend::handleFinger(const SDL_TouchFingerEvent& event, EventDispatcher& touches) {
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
        touches.injectTouchEnded(it->second, point);
        fingers_.erase(it);
    }
}

int SdlBackend::claimFingerId(SDL_FingerID finger) {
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

// A window manager puts a new window's frame where its client area was asked to be, so the
// client area lands one title bar lower than the place saved, which is the client area's;
// the window's first move, the manager's, is answered by moving it back to the saved place
// (SDL subtracts the frame there), so it does not walk down at each start.
void SdlBackend::keepRestoredPlace() {
    if (!placeAfterManager_) return;
    const SDL_Point wanted = *placeAfterManager_;
    // Only the manager's first placement: later moves are the player's.
    placeAfterManager_.reset();
    if (now() > managerMoveDeadline_) return;
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(window_.get(), &x, &y);
    if (x != wanted.x || y != wanted.y) SDL_SetWindowPosition(window_.get(), wanted.x, wanted.y);
}

void SdlBackend::expectManagerMove(SDL_Point wanted) {
    placeAfterManager_ = wanted;
    managerMoveDeadline_ = now() + kManagerPlacementSeconds;
}

// The minimum size is only a hint to the window manager, and a program's own resize request
// (or a manager that ignores the hint) goes past it: below it the text cannot be read, so
// the window is put back to the least size at once, and that is what is kept.
void SdlBackend::holdMinimumSize() {
    if (!window_ || options_.fillDisplay ||
        (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0)
        return;
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_.get(), &width, &height);
    if (width >= kMinimumWidth && height >= kMinimumHeight) return;
    SDL_SetWindowSize(window_.get(), std::max(width, kMinimumWidth),
                      std::max(height, kMinimumHeight));
}

void SdlBackend::rememberWindowedPlace() {
    if (!window_ || (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0) return;
    SDL_GetWindowPosition(window_.get(), &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_.get(), &windowed_.width, &windowed_.height);
}

std::optional<WindowPlacement> SdlBackend::windowPlacement() const {
    if (!window_) return std::nullopt;
    WindowPlacement place = windowed_;
    place.fullscreen = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
    if (!place.fullscreen) {
        SDL_GetWindowPosition(window_.get(), &place.x, &place.y);
        SDL_GetWindowSize(window_.get(), &place.width, &place.height);
    }
    return place;
}

void SdlBackend::setWindowIcon(const Image& icon) {
    if (!window_ || icon.width <= 0 || icon.height <= 0) return;
    SdlPtr<SDL_Surface> surface(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(icon.rgba.data()), icon.width, icon.height, 32, icon.width * 4,
        SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        logError("cannot make the window's icon from %s: %s", icon.source.c_str(), SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window_.get(), surface.get());
}

std::string SdlBackend::openUrl(const std::string& url) {
    if (!window_) return Backend::openUrl(url);
    // SDL starts the desktop's opener with the link as its one argument, no shell between.
    if (SDL_OpenURL(url.c_str()) != 0) return SDL_GetError();
    return {};
}

void SdlBackend::toggleFullscreen() {
    if (!window_) return;
    const bool fullscreen = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
    if (!fullscreen) rememberWindowedPlace();
    if (SDL_SetWindowFullscreen(window_.get(), fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) !=
        0) {
        logError("cannot switch fullscreen: %s", SDL_GetError());
        return;
    }
    // A window that opened full screen has no windowed size of SDL's own to go back to.
    if (fullscreen && windowed_.width > 0) {
        SDL_SetWindowSize(window_.get(), windowed_.width, windowed_.height);
        SDL_SetWindowPosition(window_.get(), windowed_.x, windowed_.y);
        // The frame comes back only after this move, which SDL made without it, so the
        // manager puts the frame where the client area belongs, one title bar too low; its
        // move is answered as at the start.
        expectManagerMove({windowed_.x, windowed_.y});
    }
}

Vec2 SdlBackend::windowToDesign(int x, int y) const {
    int width = static_cast<int>(options_.designSize.width);
    int height = static_cast<int>(options_.designSize.height);
    if (window_) SDL_GetWindowSize(window_.get(), &width, &height);
    if (width <= 0 || height <= 0) return {};
    return normalizedToDesign(static_cast<float>(x) / static_cast<float>(width),
                              static_cast<float>(y) / static_cast<float>(height));
}

// Window points and the renderer's pixels differ on high-density screens; the fit is in
// pixels, so the point goes through the window's share first.
Vec2 SdlBackend::normalizedToDesign(float x, float y) const {
    const ScreenFit fit = renderer_->screenFit();
    int width = static_cast<int>(options_.designSize.width);
    int height = static_cast<int>(options_.designSize.height);
    if (window_) SDL_GetRendererOutputSize(SDL_GetRenderer(window_.get()), &width, &height);
    return fit.toDesign({x * static_cast<float>(width), y * static_cast<float>(height)});
}

}  // namespace engine

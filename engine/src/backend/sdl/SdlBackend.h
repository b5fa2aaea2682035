// The SDL backend: a resizable window (or none, headless), its renderer, picture decoding
// and audio, and the translation of SDL's events into touches and app events.
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <optional>

#include "backend/sdl/SdlAudio.h"
#include "backend/sdl/SdlHandles.h"
#include "backend/sdl/SdlImageDecoder.h"
#include "backend/sdl/SdlRenderer.h"
#include "backend/sdl/SdlSession.h"
#include "engine/backend/Backend.h"

namespace engine {

class SdlBackend : public Backend {
public:
    // The mouse is touch 0; fingers take ids from here on, so the two never clash.
    static constexpr int kFirstFingerId = 1;
    // Half the design size: below it the labels and buttons cannot be read.
    static constexpr int kMinimumWidth = 568;
    static constexpr int kMinimumHeight = 320;

    // Throws std::runtime_error naming what could not be opened.
    explicit SdlBackend(const BackendOptions& options);
    ~SdlBackend() override;

    Renderer& renderer() override { return *renderer_; }
    ImageDecoder& imageDecoder() override { return decoder_; }
    Audio& audio() override { return *audio_; }

    void pumpEvents(EventDispatcher& touches, std::vector<AppEvent>& out) override;
    void present() override { renderer_->present(); }
    SurfaceAttributes surfaceAttributes() const override { return options_.surface; }
    bool isHeadless() const override { return !window_; }
    std::optional<WindowPlacement> windowPlacement() const override;
    void setWindowIcon(const Image& icon) override;
    std::string openUrl(const std::string& url) override;
    double now() const override;
    void sleep(double seconds) override;

private:
    void handleEvent(const SDL_Event& event, EventDispatcher& touches, std::vector<AppEvent>& out);
    void handleWindowEvent(const SDL_WindowEvent& event, std::vector<AppEvent>& out);
    void handleAppEvent(Uint32 type, std::vector<AppEvent>& out);
    void reportAway(bool wasAway, std::vector<AppEvent>& out);
    void handleKey(const SDL_KeyboardEvent& event, EventDispatcher& input);
    void handleMouseButton(const SDL_MouseButtonEvent& event, EventDispatcher& touches);
    void handleMouseMotion(const SDL_MouseMotionEvent& event, EventDispatcher& touches);
    void handleFinger(const SDL_TouchFingerEvent& event, EventDispatcher& touches);
    void toggleFullscreen();
    void rememberWindowedPlace();
    void keepRestoredPlace();
    void expectManagerMove(SDL_Point wanted);
    void holdMinimumSize();

    Vec2 windowToDesign(int x, int y) const;
    Vec2 normalizedToDesign(float x, float y) const;
    int claimFingerId(SDL_FingerID finger);

    BackendOptions options_;
    SdlSession session_;  // first member: the libraries outlive everything below
    SdlPtr<SDL_Window> window_;
    std::unique_ptr<SdlRenderer> renderer_;
    SdlImageDecoder decoder_;
    std::unique_ptr<SdlAudio> audio_;
    WindowPlacement windowed_;  // the last place and size outside full screen
    // The restored place, until the window manager's first move of the new window.
    std::optional<SDL_Point> placeAfterManager_;
    double managerMoveDeadline_ = 0;  // later moves are the player's
    static constexpr double kManagerPlacementSeconds = 2.0;

    bool mouseDown_ = false;
    bool isAway() const {
        return minimized_ || appPaused_ || (unfocused_ && options_.backgroundWhenUnfocused);
    }

    bool minimized_ = false;
    bool unfocused_ = false;
    bool appPaused_ = false;               // a phone's activity is paused
    std::map<SDL_FingerID, int> fingers_;  // fingers down -> touch ids
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace engine

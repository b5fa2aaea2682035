// Draws the scene graph's quads with SDL's renderer. Design coordinates (y up) are mapped
// onto the target here: headless into an off-screen RGBA picture of the design size, in a
// window stretched to the window on both axes (exact fit).
#pragma once

#include "engine/base/InternalHeader.h"

#include <memory>

#include "engine/backend/sdl/SdlHandles.h"
#include "engine/render/Renderer.h"

namespace engine {

class SdlTexture;

class SdlRenderer : public Renderer {
public:
    // Software drawing into a design-sized picture; the same pixels on every run.
    static std::unique_ptr<SdlRenderer> createHeadless(Size designSize);
    // Accelerated when the system offers it, else software.
    static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window, Size designSize);
    ~SdlRenderer() override;

    Size targetSize() const override { return design_; }
    void beginFrame(Color3B clear) override;
    void drawQuad(Texture& texture, const Quad& quad, Color3B tint, uint8_t opacity) override;
    void fillRect(const Rect& r, Color3B color, uint8_t opacity) override;
    void endFrame() override;

    RefPtr<Texture> createTexture(const Image& image) override;
    RefPtr<Texture> renderText(Font& font, const std::string& utf8, Color3B color) override;
    RefPtr<Font> loadFont(const std::string& path, float size) override;

    void beginCapture(int width, int height, Color3B clear) override;
    Image endCapture() override;
    Image readFrame() override;

    // Shows the finished frame in the window; nothing to do headless.
    void present();
    const char* driverName() const;

private:
    SdlRenderer(SdlPtr<SDL_Renderer> sdl, SdlPtr<SDL_Surface> surface, SDL_Window* window, Size designSize);

    void bindFrameTarget();
    void bindCaptureTarget();
    void ensureFrameTexture(int width, int height);
    void clear(Color3B color, uint8_t alpha);
    Image readTarget(int width, int height);
    Image readSurface(const SDL_Surface& surface) const;
    Image scaledToDesign(Image frame) const;
    RefPtr<Texture> wrap(SdlPtr<SDL_Texture> texture, std::string name);
    void drawTriangles(SdlTexture& texture, const Vec2 (&corners)[4], const Vec2 (&texels)[4], SDL_Color color);

    SdlPtr<SDL_Renderer> sdl_;
    SdlPtr<SDL_Surface> surface_;  // headless target
    SDL_Window* window_;           // owned by the platform
    Size design_;
    bool targets_ = false;         // the renderer can draw into textures
    SdlPtr<SDL_Texture> frame_;    // window mode: the frame, kept readable after present
    SdlPtr<SDL_Texture> capture_;
    int captureWidth_ = 0;
    int captureHeight_ = 0;
    bool capturing_ = false;
    float targetHeight_;           // design height of the bound target, for the y flip
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

}  // namespace engine

// Draws the scene graph's quads with SDL's renderer. Design coordinates (y up) are mapped
// onto the target here: headless into an off-screen RGBA picture of the design size, in a
// window straight onto the window, placed there as the screen fit says.
#pragma once

#include <memory>

#include "backend/sdl/SdlDrawList.h"
#include "backend/sdl/SdlHandles.h"
#include "backend/sdl/SdlScaledCopies.h"
#include "engine/render/Renderer.h"
#include "render/ScreenFit.h"

namespace engine {

class SdlTexture;

class SdlRenderer : public Renderer {
public:
    // Software drawing into a design-sized picture; the same pixels on every run.
    static std::unique_ptr<SdlRenderer> createHeadless(Size designSize);
    // Accelerated (with vsync where the display offers it) when the system has it, else
    // software.
    static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window, Size designSize,
                                                        FitMode fit);
    ~SdlRenderer() override;

    Size targetSize() const override { return design_; }
    void beginFrame(Color3B clear) override;
    void drawQuad(Texture& texture, const Quad& quad, Color3B tint, uint8_t opacity) override;
    void fillRect(const Rect& r, Color3B color, uint8_t opacity) override;
    void endFrame() override;

    RefPtr<Texture> createTexture(const Image& image) override;
    RefPtr<Texture> createTextureLater(Image image) override;
    void uploadPending() noexcept override;
    RefPtr<Texture> renderText(Font& font, const std::string& utf8, Color3B color) override;
    RefPtr<Font> loadFont(const std::string& path, float size) override;

    void beginCapture(int width, int height, Color3B clear) override;
    Image endCapture() override;
    RefPtr<Texture> endCaptureTexture(const std::string& name) override;
    Image readFrame() override;

    // Shows the finished frame in the window; nothing to do headless.
    void present();
    const char* driverName() const;
    // For the benchmarks' yardsticks, which draw with the same SDL renderer.
    SDL_Renderer* sdlRenderer() const { return sdl_.get(); }
    bool isVsynced() const;
    // Where the picture lies in the window's pixels now (headless: the design size).
    ScreenFit screenFit() const;
    // What the last finished frame asked of SDL, from the end of the frame before.
    const SdlDrawStats& lastFrameStats() const { return lastStats_; }

private:
    SdlRenderer(SdlPtr<SDL_Renderer> sdl, SdlPtr<SDL_Surface> surface, SDL_Window* window,
                Size designSize, FitMode fit);

    SdlDrawList& activeList() { return capturing_ ? captureList_ : frameList_; }
    bool copyInParts(SdlTexture& texture, const SdlQuadCopy& copy, const CopyPlan& plan,
                     SDL_Color color);
    bool copyScaledOnce(SdlTexture& texture, const SdlQuadCopy& copy, SDL_Color color);
    // Blending costs per pixel and the list is drawn unscaled: where copying a picture in
    // parts, or scaled ahead, leaves every pixel where one whole copy would put it.
    // Whether a blended copy of `texture` at another size is scaled by the engine: upright,
    // unmirrored, from readable pixels, drawn pixel for pixel.
    bool scalesItself(const SdlTexture& texture, const SdlQuadCopy& copy) const;
    bool blendsPixelForPixel() const { return software_ && (unitScale_ || capturing_); }
    void setTarget(SDL_Texture* target);
    void placeOnWindow(const ScreenFit& fit);
    void placeOnTexture();
    void drawList(const SdlDrawList& list, Color3B clear, float width, float height, bool mayCover);
    bool finishCapture();
    Image readTarget(int width, int height);
    Image readSurface(const SDL_Surface& surface) const;
    RefPtr<Texture> wrap(SdlPtr<SDL_Texture> texture, std::string name, OpacityMask opacity = {},
                         const uint8_t* pixels = nullptr, int pitch = 0);
    RefPtr<Texture> wrapReadable(int width, int height, const void* rows, int pitch,
                                 std::string name, OpacityMask opacity = {});
    // The SDL texture for `image`, readable where the renderer draws in software; null when
    // SDL cannot make one.
    SdlPtr<SDL_Texture> makeTexture(const Image& image, const uint8_t** pixels, int* pitch);
    void upload(SdlTexture& texture) noexcept;
    // Whether SDL will draw this copy of a texture itself, rather than the engine straight
    // from its pixels; such a texture needs an SDL texture first (giveHandle).
    bool needsHandle(const SdlTexture& texture, const SdlQuadCopy* copy) const;
    void giveHandle(SdlTexture& texture) noexcept;

    SdlPtr<SDL_Renderer> sdl_;
    SdlPtr<SDL_Surface> surface_;  // headless target
    SDL_Window* window_;           // owned by the backend
    Size design_;
    FitMode fit_;
    bool targets_ = false;                 // the renderer can draw into textures
    bool software_ = false;                // blending is paid per pixel on the CPU
    bool unitScale_ = true;                // the frame is drawn pixel for pixel, unscaled
    ScreenFit frameFit_;                   // the window's, when the frame began
    mutable int output_[2] = {0, 0};       // the renderer's output in pixels...
    mutable int outputFor_[2] = {-1, -1};  // ...when the window had this size in points
    Uint32 textFormat_;                    // the target's pixel format, which copies fastest
    SDL_Texture* boundTarget_ = nullptr;

    SdlDrawList frameList_;  // the frame being drawn, then the last finished one
    Color3B frameClear_{0, 0, 0};
    SdlDrawList captureList_;
    Color3B captureClear_{0, 0, 0};
    SdlPtr<SDL_Texture> capture_;
    int captureWidth_ = 0;
    int captureHeight_ = 0;
    bool capturing_ = false;

    std::vector<WeakRef<SdlTexture>> pending_;  // made by createTextureLater, not yet uploaded

    SdlDrawStats stats_;
    SdlDrawStats lastStats_;
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
    SdlScaledCopies scaledCopies_{alive_};
};

}  // namespace engine

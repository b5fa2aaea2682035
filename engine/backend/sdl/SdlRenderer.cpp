// Drawing with SDL's renderer. Quads are copied (turned and mirrored as the texture
// coordinates say) or, when no copy fits, drawn as two triangles; the y flip happens when
// the corners are mapped, the exact-fit stretch through the render scale.
#include "engine/backend/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "engine/backend/sdl/SdlFont.h"
#include "engine/backend/sdl/SdlQuadCopy.h"
#include "engine/backend/sdl/SdlTexture.h"
#include "engine/base/Log.h"
#include "engine/base/ResourceError.h"

namespace engine {

namespace {

// Turns design-space quads, rectangles and text into SDL draw calls on one bound target: the
// headless surface, a frame texture, the window itself or a capture texture. bindFrameTarget and
// bindCaptureTarget set the target, the render scale and `targetHeight_` together, and the draw
// methods rely on these agreeing. A frame runs from beginFrame through the draws to endFrame and
// present; a capture may sit inside it, and endCapture then returns drawing to the frame. Textures
// and fonts made here carry `alive_`, which tells them whether the renderer still exists.
constexpr const char* kAskedBy = "renderer";

// Rounds to the nearest whole pixel, halves away from zero: 719.5 becomes 720.
int pixels(float designLength) { return static_cast<int>(std::lround(designLength)); }

SDL_Color sdlColor(Color3B c, uint8_t alpha) { return SDL_Color{c.r, c.g, c.b, alpha}; }

void checkImage(const Image& image) {
    // Negative sides count as zero, because casting -1 to size_t would give a huge number. A 2x3
    // picture needs exactly 2 * 3 * 4 = 24 bytes; SDL_UpdateTexture reads by width, height and
    // pitch without knowing the vector's size, so a mismatch has to throw before it.
    const size_t expected = static_cast<size_t>(image.width > 0 ? image.width : 0) *
                            static_cast<size_t>(image.height > 0 ? image.height : 0) * 4;
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != expected)
        throw ResourceError(image.source.empty() ? "an unnamed picture" : image.source, kAskedBy,
                            format("the pixel data (%zu bytes) does not fit a %dx%d picture",
                                   image.rgba.size(), image.width, image.height));
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::createHeadless(Size designSize) {
    SdlPtr<SDL_Surface> surface(SDL_CreateRGBSurfaceWithFormat(0, pixels(designSize.width),
                                                               pixels(designSize.height), 32,
                                                               SDL_PIXELFORMAT_RGBA32));
    if (!surface) throw std::runtime_error(std::string("cannot create the off-screen picture: ") + SDL_GetError());
    // The software renderer draws straight into the surface's pixels without owning them, so both
    // are handed to the new object, and readFrame can later copy the surface directly.
    SdlPtr<SDL_Renderer> sdl(SDL_CreateSoftwareRenderer(surface.get()));
    if (!sdl) throw std::runtime_error(std::string("cannot create the software renderer: ") + SDL_GetError());
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(sdl), std::move(surface), nullptr, designSize));
}

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window, Size designSize) {
    SdlPtr<SDL_Renderer> sdl(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED));
    // The software driver is tried only after the accelerated one fails; an exception follows when
    // neither can be created.
    if (!sdl) sdl.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
    if (!sdl) throw std::runtime_error(std::string("cannot create a renderer for the window: ") + SDL_GetError());
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(sdl), nullptr, window, designSize));
}

SdlRenderer::SdlRenderer(SdlPtr<SDL_Renderer> sdl, SdlPtr<SDL_Surface> surface, SDL_Window* window, Size designSize)
    : sdl_(std::move(sdl)), surface_(std::move(surface)), window_(window), design_(designSize),
      targetHeight_(designSize.height) {
    // Must be known before bindFrameTarget below, which creates a frame texture only if targets
    // are supported.
    targets_ = SDL_RenderTargetSupported(sdl_.get()) == SDL_TRUE;
    // SDL's draw blend mode starts as none, which would make fillRect ignore its opacity.
    // SDL_RenderClear is not affected by it.
    SDL_SetRenderDrawBlendMode(sdl_.get(), SDL_BLENDMODE_BLEND);
    bindFrameTarget();
}

SdlRenderer::~SdlRenderer() {
    // Textures still referenced elsewhere see this and leave their handles alone: the SDL
    // renderer frees every texture it made.
    alive_.reset();
    // Textures go before the renderer, or these two pointers would free handles that died with it.
    // `surface_` is left to member destruction, after this body, so its pixels outlive the
    // software renderer that draws into them.
    capture_.reset();
    frame_.reset();
    sdl_.reset();
}

const char* SdlRenderer::driverName() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(sdl_.get(), &info) == 0 ? info.name : "unknown";
}

// --- frames ----------------------------------------------------------------------------

void SdlRenderer::beginFrame(Color3B clearColor) {
    // A capture left open would otherwise keep `capturing_` set, and with `capture_` gone every
    // draw of the new frame would be skipped.
    if (capturing_) {
        logError("a frame began during a capture; the capture is dropped");
        capturing_ = false;
        capture_.reset();
    }
    bindFrameTarget();
    clear(clearColor, 255);
}

// Sends the queued draw commands to the driver; the window changes only in present().
void SdlRenderer::endFrame() { SDL_RenderFlush(sdl_.get()); }

void SdlRenderer::present() {
    if (!window_) return;
    if (frame_) {
        // The frame texture already has the window's size, so it is copied at scale 1; the design
        // scale would stretch it a second time. The window stays bound afterwards, and the next
        // beginFrame binds the frame target again.
        SDL_SetRenderTarget(sdl_.get(), nullptr);
        SDL_RenderSetScale(sdl_.get(), 1.0f, 1.0f);
        SDL_RenderCopy(sdl_.get(), frame_.get(), nullptr, nullptr);
    }
    SDL_RenderPresent(sdl_.get());
}

// Binds the frame's target and restores the scale and flip height that belong to it. It does not
// clear, so endCapture and readFrame can use it to resume a half-drawn frame.
void SdlRenderer::bindFrameTarget() {
    int width = 0;
    int height = 0;
    // Unbinding comes first because SDL_GetRendererOutputSize reports the size of a bound target
    // texture instead of the window's.
    SDL_SetRenderTarget(sdl_.get(), nullptr);
    if (surface_) {
        width = surface_->w;
        height = surface_->h;
    } else {
        SDL_GetRendererOutputSize(sdl_.get(), &width, &height);
        // Drawing into a texture of the window's size keeps the finished frame readable
        // after present, when the window's own buffer is no longer defined.
        if (targets_) ensureFrameTexture(width, height);
        if (frame_) SDL_SetRenderTarget(sdl_.get(), frame_.get());
    }
    // Each axis gets its own factor: an 800x600 design in a 1600x900 window is scaled by 2 and
    // 1.5. It is set after the target because SDL changes the scale when the target changes.
    SDL_RenderSetScale(sdl_.get(), static_cast<float>(width) / design_.width,
                       static_cast<float>(height) / design_.height);
    targetHeight_ = design_.height;
}

void SdlRenderer::ensureFrameTexture(int width, int height) {
    int w = 0;
    int h = 0;
    // A texture of the right size is kept along with its contents; after a window resize a new one
    // replaces it and the old pixels are lost.
    if (frame_ && SDL_QueryTexture(frame_.get(), nullptr, nullptr, &w, &h) == 0 && w == width && h == height) return;
    frame_.reset(SDL_CreateTexture(sdl_.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height));
    if (!frame_) {
        logError("cannot create a %dx%d frame texture (%s); drawing straight to the window", width, height,
                 SDL_GetError());
        // Stops further attempts for the life of this renderer; with `frame_` null,
        // bindFrameTarget leaves the window as the target.
        targets_ = false;
    }
}

void SdlRenderer::clear(Color3B color, uint8_t alpha) {
    SDL_SetRenderDrawColor(sdl_.get(), color.r, color.g, color.b, alpha);
    SDL_RenderClear(sdl_.get());
}

// --- drawing ---------------------------------------------------------------------------

void SdlRenderer::drawQuad(Texture& texture, const Quad& quad, Color3B tint, uint8_t opacity) {
    auto* sdlTexture = dynamic_cast<SdlTexture*>(&texture);
    // While a capture whose texture could not be made is open, draws are dropped so that they do
    // not land in the frame.
    if (!sdlTexture || !sdlTexture->handle() || (capturing_ && !capture_)) return;
    Vec2 corners[4];
    // SDL's y points down: on a target 720 high, a corner at y 100 maps to 620. During a capture
    // the height is the capture's own.
    for (int i = 0; i < 4; ++i) corners[i] = {quad.corners[i].x, targetHeight_ - quad.corners[i].y};
    // SDL's software triangle filler smears large textures (a full-screen picture comes out
    // shifted along the diagonal), so every quad that a copy can draw is copied.
    if (auto copy = SdlQuadCopy::match(corners, quad.texCoords)) {
        // Tint and opacity are state of the SDL texture, which other quads may share, so they are
        // set again before each copy.
        SDL_SetTextureColorMod(sdlTexture->handle(), tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(sdlTexture->handle(), opacity);
        SDL_RenderCopyExF(sdl_.get(), sdlTexture->handle(), &copy->source, &copy->destination, copy->angle, nullptr,
                          copy->flip);
        return;
    }
    drawTriangles(*sdlTexture, corners, quad.texCoords, sdlColor(tint, opacity));
}

// Fallback for quads that SdlQuadCopy cannot match. Corners and texels are paired by index, and
// `color` brings tint and opacity through the vertices.
void SdlRenderer::drawTriangles(SdlTexture& texture, const Vec2 (&corners)[4], const Vec2 (&texels)[4],
                                SDL_Color color) {
    const float width = static_cast<float>(texture.width());
    const float height = static_cast<float>(texture.height());
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        vertices[i].position = {corners[i].x, corners[i].y};
        vertices[i].color = color;
        // SDL_RenderGeometry wants coordinates from 0 to 1 while quads carry texels: x 64 in a
        // texture 256 wide becomes 0.25.
        vertices[i].tex_coord = {texels[i].x / width, texels[i].y / height};
    }
    // Both triangles share the diagonal from corner 0 to corner 2, so the corners must run around
    // the quad's outline in order.
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(sdl_.get(), texture.handle(), vertices, 4, kIndices, 6);
}

void SdlRenderer::fillRect(const Rect& r, Color3B color, uint8_t opacity) {
    if (capturing_ && !capture_) return;
    // SDL places a rectangle by its top edge, hence maxY: y 100 with height 50 on a target 720
    // high starts at 720 - 150 = 570.
    const SDL_FRect rect{r.origin.x, targetHeight_ - r.maxY(), r.size.width, r.size.height};
    SDL_SetRenderDrawColor(sdl_.get(), color.r, color.g, color.b, opacity);
    SDL_RenderFillRectF(sdl_.get(), &rect);
}

// --- textures and fonts ----------------------------------------------------------------

RefPtr<Texture> SdlRenderer::wrap(SdlPtr<SDL_Texture> texture, std::string name) {
    int width = 0;
    int height = 0;
    SDL_QueryTexture(texture.get(), nullptr, nullptr, &width, &height);
    // Textures from SDL_CreateTexture start without blending, and transparent pixels would then
    // overwrite what lies beneath.
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    return makeRef<SdlTexture>(std::move(texture), width, height, std::move(name), alive_);
}

RefPtr<Texture> SdlRenderer::createTexture(const Image& image) {
    checkImage(image);
    SdlPtr<SDL_Texture> texture(
        SDL_CreateTexture(sdl_.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width, image.height));
    // The pitch is width * 4 because an Image has no padding between rows.
    if (!texture || SDL_UpdateTexture(texture.get(), nullptr, image.rgba.data(), image.width * 4) != 0)
        throw ResourceError(image.source, kAskedBy, std::string("cannot create a texture: ") + SDL_GetError());
    return wrap(std::move(texture), image.source);
}

RefPtr<Texture> SdlRenderer::renderText(Font& font, const std::string& utf8, Color3B color) {
    const std::string name = "text \"" + utf8 + "\"";
    auto* sdlFont = dynamic_cast<SdlFont*>(&font);
    if (!sdlFont) throw ResourceError(name, kAskedBy, "the font was not loaded by this renderer");
    // SDL_ttf refuses empty text; an empty label still needs something to hold.
    if (utf8.empty()) return createTexture(Image{1, 1, {0, 0, 0, 0}, name});
    // Text is rendered at full alpha; fading comes from the opacity given to drawQuad.
    SdlPtr<SDL_Surface> surface(TTF_RenderUTF8_Blended(sdlFont->handle(), utf8.c_str(), sdlColor(color, 255)));
    if (!surface) throw ResourceError(name, kAskedBy, std::string("cannot render text: ") + TTF_GetError());
    SdlPtr<SDL_Texture> texture(SDL_CreateTextureFromSurface(sdl_.get(), surface.get()));
    if (!texture) throw ResourceError(name, kAskedBy, std::string("cannot create a texture: ") + SDL_GetError());
    return wrap(std::move(texture), name);
}

RefPtr<Font> SdlRenderer::loadFont(const std::string& path, float size) {
    // Sizes are rounded and kept at 1 or more: 17.5 opens at 18, and 0.3 at 1 instead of 0.
    const int pointSize = std::max(1, static_cast<int>(std::lround(size)));
    SdlPtr<TTF_Font> font(TTF_OpenFont(path.c_str(), pointSize));
    if (!font) throw ResourceError(path, kAskedBy, std::string("not a usable font: ") + TTF_GetError());
    return makeRef<SdlFont>(std::move(font), path, alive_);
}

// --- capture and read-back -------------------------------------------------------------

void SdlRenderer::beginCapture(int width, int height, Color3B clearColor) {
    if (capturing_) logError("a capture began inside another; the first one is dropped");
    capture_.reset();
    // Set before the checks below, so a failed capture still counts as open: its draws are skipped
    // and endCapture returns an empty image.
    capturing_ = true;
    captureWidth_ = width;
    captureHeight_ = height;
    if (width <= 0 || height <= 0) {
        logError("cannot capture a %dx%d picture", width, height);
        return;
    }
    capture_.reset(SDL_CreateTexture(sdl_.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height));
    if (!capture_) {
        logError("cannot create a %dx%d capture texture: %s", width, height, SDL_GetError());
        return;
    }
    bindCaptureTarget();
    clear(clearColor, 255);
}

void SdlRenderer::bindCaptureTarget() {
    SDL_SetRenderTarget(sdl_.get(), capture_.get());
    // A capture is drawn one design point to one pixel, whatever the window's scale.
    SDL_RenderSetScale(sdl_.get(), 1.0f, 1.0f);
    targetHeight_ = static_cast<float>(captureHeight_);
}

Image SdlRenderer::endCapture() {
    if (!capturing_) {
        logError("endCapture without beginCapture");
        return {};
    }
    Image image;
    // The pixels are read while the capture texture is still bound and alive; only then is it
    // released and the frame target restored.
    if (capture_) image = readTarget(captureWidth_, captureHeight_);
    capturing_ = false;
    capture_.reset();
    bindFrameTarget();
    return image;
}

Image SdlRenderer::readFrame() {
    if (surface_) {
        // Queued commands have to reach the surface before its pixels are copied. No scaling
        // follows, since the surface was created at the rounded design size.
        SDL_RenderFlush(sdl_.get());
        return readSurface(*surface_);
    }
    int width = 0;
    int height = 0;
    // A null `frame_` selects the window itself.
    SDL_SetRenderTarget(sdl_.get(), frame_.get());
    if (frame_)
        SDL_QueryTexture(frame_.get(), nullptr, nullptr, &width, &height);
    else
        SDL_GetRendererOutputSize(sdl_.get(), &width, &height);
    Image frame = readTarget(width, height);
    // Puts back whichever target was in use, so a frame can be read in the middle of a capture
    // without ending it.
    if (capturing_ && capture_)
        bindCaptureTarget();
    else
        bindFrameTarget();
    return scaledToDesign(std::move(frame));
}

Image SdlRenderer::readTarget(int width, int height) {
    Image image{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4), "frame"};
    if (SDL_RenderReadPixels(sdl_.get(), nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), width * 4) != 0) {
        logError("cannot read the drawn pixels back: %s", SDL_GetError());
        return {};
    }
    return image;
}

Image SdlRenderer::readSurface(const SDL_Surface& surface) const {
    Image image{surface.w, surface.h, std::vector<uint8_t>(static_cast<size_t>(surface.w) * surface.h * 4), "frame"};
    const auto* source = static_cast<const uint8_t*>(surface.pixels);
    for (int row = 0; row < surface.h; ++row)
        std::memcpy(&image.rgba[static_cast<size_t>(row) * surface.w * 4], source + static_cast<size_t>(row) * surface.pitch,
                    static_cast<size_t>(surface.w) * 4);
    return image;
}

Image SdlRenderer::scaledToDesign(Image frame) const {
    const int width = pixels(design_.width);
    const int height = pixels(design_.height);
    if (frame.rgba.empty() || (frame.width == width && frame.height == height)) return frame;
    SdlPtr<SDL_Surface> source(SDL_CreateRGBSurfaceWithFormatFrom(frame.rgba.data(), frame.width, frame.height, 32,
                                                                  frame.width * 4, SDL_PIXELFORMAT_RGBA32));
    SdlPtr<SDL_Surface> scaled(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!source || !scaled) return frame;
    // Without blending, colour and alpha are copied as they are; blending onto the blank
    // destination would alter half-transparent pixels.
    SDL_SetSurfaceBlendMode(source.get(), SDL_BLENDMODE_NONE);
    SDL_BlitScaled(source.get(), nullptr, scaled.get(), nullptr);
    return readSurface(*scaled);
}

}  // namespace engine

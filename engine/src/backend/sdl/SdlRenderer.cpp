// Drawing with SDL's renderer. Quads are copied (turned and mirrored as the texture
// coordinates say) or, when no copy fits, drawn as two triangles; the y flip happens when
// the corners are mapped, the fit to the window through the viewport and the render scale.
// A frame is collected first and drawn when it ends.
#include "backend/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "backend/sdl/SdlFont.h"
#include "backend/sdl/SdlQuadCopy.h"
#include "backend/sdl/SdlTexture.h"
#include "engine/base/Log.h"
#include "engine/base/ResourceError.h"
#include "engine/render/CopyPlan.h"

namespace engine {

namespace {

constexpr const char* kAskedBy = "renderer";

int pixels(float designLength) { return static_cast<int>(std::lround(designLength)); }

SDL_Color sdlColor(Color3B c, uint8_t alpha) { return SDL_Color{c.r, c.g, c.b, alpha}; }

void checkImage(const Image& image) {
    const size_t expected = static_cast<size_t>(image.width > 0 ? image.width : 0) *
                            static_cast<size_t>(image.height > 0 ? image.height : 0) * 4;
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != expected)
        throw ResourceError(image.source.empty() ? "an unnamed picture" : image.source, kAskedBy,
                            format("the pixel data (%zu bytes) does not fit a %dx%d picture",
                                   image.rgba.size(), image.width, image.height));
}

// The alpha of a 32-bit picture with an alpha channel, as SDL_ttf makes them; else nothing.
OpacityMask opacityOf(const SDL_Surface& surface) {
    const SDL_PixelFormat& format = *surface.format;
    if (format.BytesPerPixel != 4 || format.Amask == 0 || format.Ashift % 8 != 0 ||
        SDL_MUSTLOCK(&surface))
        return {};
    const int byte = SDL_BYTEORDER == SDL_LIL_ENDIAN ? format.Ashift / 8 : 3 - format.Ashift / 8;
    return OpacityMask::fromAlpha(
        surface.w, surface.h, static_cast<const uint8_t*>(surface.pixels) + byte, 4, surface.pitch);
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::createHeadless(Size designSize) {
    SdlPtr<SDL_Surface> surface(SDL_CreateRGBSurfaceWithFormat(
        0, pixels(designSize.width), pixels(designSize.height), 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface)
        throw std::runtime_error(std::string("cannot create the off-screen picture: ") +
                                 SDL_GetError());
    SdlPtr<SDL_Renderer> sdl(SDL_CreateSoftwareRenderer(surface.get()));
    if (!sdl)
        throw std::runtime_error(std::string("cannot create the software renderer: ") +
                                 SDL_GetError());
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(sdl), std::move(surface), nullptr,
                                                        designSize, FitMode::ExactFit));
}

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window, Size designSize,
                                                          FitMode fit) {
    SdlPtr<SDL_Renderer> sdl(
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (!sdl) sdl.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED));
    if (!sdl) sdl.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
    if (!sdl)
        throw std::runtime_error(std::string("cannot create a renderer for the window: ") +
                                 SDL_GetError());
    return std::unique_ptr<SdlRenderer>(
        new SdlRenderer(std::move(sdl), nullptr, window, designSize, fit));
}

SdlRenderer::SdlRenderer(SdlPtr<SDL_Renderer> sdl, SdlPtr<SDL_Surface> surface, SDL_Window* window,
                         Size designSize, FitMode fit)
    : sdl_(std::move(sdl)),
      surface_(std::move(surface)),
      window_(window),
      design_(designSize),
      fit_(fit),
      textFormat_(SDL_PIXELFORMAT_RGBA32) {
    targets_ = SDL_RenderTargetSupported(sdl_.get()) == SDL_TRUE;
    SDL_RendererInfo about;
    software_ =
        SDL_GetRendererInfo(sdl_.get(), &about) == 0 && (about.flags & SDL_RENDERER_SOFTWARE) != 0;
    SDL_SetRenderDrawBlendMode(sdl_.get(), SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    if (surface_)
        textFormat_ = surface_->format->format;
    else if (SDL_GetRendererInfo(sdl_.get(), &info) == 0 && info.num_texture_formats > 0)
        textFormat_ = info.texture_formats[0];
}

SdlRenderer::~SdlRenderer() {
    // Textures still referenced elsewhere see this and leave their handles alone: the SDL
    // renderer frees every texture it made.
    alive_.reset();
    frameList_.clear();
    captureList_.clear();
    capture_.reset();
    scaledCopies_.clear();
    sdl_.reset();
}

const char* SdlRenderer::driverName() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(sdl_.get(), &info) == 0 ? info.name : "unknown";
}

bool SdlRenderer::isVsynced() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(sdl_.get(), &info) == 0 &&
           (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

// SDL_GetRendererOutputSize asks the GL driver for the drawable's size, several microseconds
// a call, where the window's size in points is a field; the pixels are asked for again only
// when that changes.
ScreenFit SdlRenderer::screenFit() const {
    if (!window_) return ScreenFit(fit_, design_, design_);
    int points[2] = {0, 0};
    SDL_GetWindowSize(window_, &points[0], &points[1]);
    if (points[0] != outputFor_[0] || points[1] != outputFor_[1]) {
        SDL_GetRendererOutputSize(sdl_.get(), &output_[0], &output_[1]);
        outputFor_[0] = points[0];
        outputFor_[1] = points[1];
    }
    return ScreenFit(fit_, design_,
                     Size(static_cast<float>(output_[0]), static_cast<float>(output_[1])));
}

// --- frames ----------------------------------------------------------------------------

void SdlRenderer::beginFrame(Color3B clearColor) {
    if (capturing_) {
        logError("a frame began during a capture; the capture is dropped");
        capturing_ = false;
        capture_.reset();
        captureList_.clear();
    }
    frameList_.clear();
    frameClear_ = clearColor;
    // Asking SDL for a window's output size costs several microseconds with OpenGL; the
    // window keeps its size through a frame.
    frameFit_ = screenFit();
    unitScale_ = frameFit_.scaleX() == 1.0f && frameFit_.scaleY() == 1.0f;
    frameList_.setPixelScale(frameFit_.scaleX(), frameFit_.scaleY());
}

void SdlRenderer::endFrame() {
    setTarget(nullptr);
    placeOnWindow(frameFit_);
    drawList(frameList_, frameClear_, design_.width, design_.height, frameFit_.fillsOutput());
    SDL_RenderFlush(sdl_.get());
    lastStats_ = stats_;
    stats_ = SdlDrawStats{};
    scaledCopies_.endFrame();
}

void SdlRenderer::present() {
    if (window_) SDL_RenderPresent(sdl_.get());
}

void SdlRenderer::setTarget(SDL_Texture* target) {
    if (target == boundTarget_) return;
    SDL_SetRenderTarget(sdl_.get(), target);
    boundTarget_ = target;
    ++stats_.targetSwitches;
}

void SdlRenderer::placeOnWindow(const ScreenFit& fit) {
    const Rect v = fit.viewport();
    const SDL_Rect viewport{pixels(v.origin.x), pixels(v.origin.y), pixels(v.size.width),
                            pixels(v.size.height)};
    // SDL scales the viewport by the scale in force, so the scale goes on after it.
    SDL_RenderSetScale(sdl_.get(), 1.0f, 1.0f);
    SDL_RenderSetViewport(sdl_.get(), &viewport);
    SDL_RenderSetScale(sdl_.get(), fit.scaleX(), fit.scaleY());
}

void SdlRenderer::placeOnTexture() {
    SDL_RenderSetScale(sdl_.get(), 1.0f, 1.0f);
    SDL_RenderSetViewport(sdl_.get(), nullptr);
}

void SdlRenderer::drawList(const SdlDrawList& list, Color3B clearColor, float width, float height,
                           bool mayCover) {
    // Opaque copies that cover the whole target leave nothing of the clear to see.
    if (!mayCover || !list.covers(width, height)) {
        SDL_SetRenderDrawColor(sdl_.get(), clearColor.r, clearColor.g, clearColor.b, 255);
        SDL_RenderClear(sdl_.get());
        ++stats_.drawCalls;
    }
    // Pixels the renderer's own picture holds may be written straight, once SDL is flushed.
    list.replay(sdl_.get(), stats_, surface_ && !boundTarget_ ? surface_.get() : nullptr,
                !software_);
}

// --- drawing ---------------------------------------------------------------------------

void SdlRenderer::drawQuad(Texture& texture, const Quad& quad, Color3B tint, uint8_t opacity) {
    auto* sdlTexture = dynamic_cast<SdlTexture*>(&texture);
    if (!sdlTexture || (capturing_ && !capture_) || opacity == 0) return;
    if (sdlTexture->isPending()) upload(*sdlTexture);
    if (!sdlTexture->handle() && !sdlTexture->pixels()) return;
    const float width = capturing_ ? static_cast<float>(captureWidth_) : design_.width;
    const float height = capturing_ ? static_cast<float>(captureHeight_) : design_.height;
    Vec2 corners[4];
    float minX = quad.corners[0].x, maxX = minX, minY = height - quad.corners[0].y, maxY = minY;
    for (int i = 0; i < 4; ++i) {
        corners[i] = {quad.corners[i].x, height - quad.corners[i].y};
        minX = std::min(minX, corners[i].x);
        maxX = std::max(maxX, corners[i].x);
        minY = std::min(minY, corners[i].y);
        maxY = std::max(maxY, corners[i].y);
    }
    if (maxX <= 0 || maxY <= 0 || minX >= width || minY >= height) return;  // wholly off the target
    // A GPU draws any quad as two triangles at the same cost: there is no copy to find.
    if (!software_) {
        activeList().addQuad(*sdlTexture, corners, quad.texCoords, sdlColor(tint, opacity),
                             quad.opaque && opacity == 255);
        return;
    }
    // SDL's software triangle filler smears large textures (a full-screen picture comes out
    // shifted along the diagonal), so every quad that a copy can draw is copied.
    const std::optional<SdlQuadCopy> copy = SdlQuadCopy::match(corners, quad.texCoords);
    const bool opaque = quad.opaque && opacity == 255;
    // A blended scaled copy is sampled from the pixels as they are: no SDL texture needed.
    const bool sampled = copy && !opaque && scalesItself(*sdlTexture, *copy);
    if (!sampled && needsHandle(*sdlTexture, copy ? &*copy : nullptr)) giveHandle(*sdlTexture);
    if (!sdlTexture->handle() && !sdlTexture->pixels()) return;
    if (copy) {
        if (!opaque && quad.plan &&
            copyInParts(*sdlTexture, *copy, *quad.plan, sdlColor(tint, opacity)))
            return;
        if (sampled) {
            if (copyScaledOnce(*sdlTexture, *copy, sdlColor(tint, opacity))) return;
            // Left to SDL after all (more scaled copies than a screen needs).
            if (needsHandle(*sdlTexture, &*copy)) giveHandle(*sdlTexture);
            if (!sdlTexture->handle()) return;
        }
        activeList().addCopy(*sdlTexture, *copy, sdlColor(tint, opacity), opaque);
        return;
    }
    const float texWidth = static_cast<float>(sdlTexture->width());
    const float texHeight = static_cast<float>(sdlTexture->height());
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        vertices[i].position = {corners[i].x, corners[i].y};
        vertices[i].color = sdlColor(tint, opacity);
        vertices[i].tex_coord = {quad.texCoords[i].x / texWidth, quad.texCoords[i].y / texHeight};
    }
    activeList().addTriangles(*sdlTexture, vertices);
}

// Software blending costs several times a plain copy per pixel, so an unscaled upright copy
// of a sheet frame is drawn as its plan says: its opaque parts copied, its translucent ones
// blended, its transparent ones left out. Scaled pieces would not meet edge to edge, so
// other copies stay whole.
bool SdlRenderer::copyInParts(SdlTexture& texture, const SdlQuadCopy& copy, const CopyPlan& plan,
                              SDL_Color color) {
    const SDL_Rect& s = copy.source;
    const SDL_FRect& d = copy.destination;
    if (!blendsPixelForPixel() || copy.angle != 0.0 || copy.flip != SDL_FLIP_NONE) return false;
    if (!plan.isFor(s.x, s.y, s.w, s.h) || d.w != static_cast<float>(s.w) ||
        d.h != static_cast<float>(s.h))
        return false;
    // SDL's software renderer places an unscaled copy at its corner's whole part; the
    // pieces go where their pixels would have gone with it.
    const float left = std::trunc(d.x);
    const float top = std::trunc(d.y);
    const bool unblended = color.a == 255;
    // The pieces do not overlap, so any order draws the same picture. Those drawn as the
    // list's last copy from this sheet was go first: SDL rebuilds a sheet's blit map each
    // time it switches between copying and blending.
    SdlDrawList& list = activeList();
    const bool copiesFirst = list.lastCopyUnblended(texture);
    for (bool copies : {copiesFirst, !copiesFirst}) {
        for (const CopyPlan::Piece& p : plan.pieces()) {
            if ((p.opaque && unblended) != copies) continue;
            SdlQuadCopy piece;
            piece.source = {p.x, p.y, p.width, p.height};
            piece.destination = {left + static_cast<float>(p.x - s.x),
                                 top + static_cast<float>(p.y - s.y), static_cast<float>(p.width),
                                 static_cast<float>(p.height)};
            list.addCopy(texture, piece, color, copies);
        }
    }
    return true;
}

// A scaled copy that is blended: SDL puts it at its corner's and size's whole parts. Drawn
// straight into the frame's picture, the engine samples the source itself unless the size
// recurs, when a copy scaled once is reused; drawn anywhere else, it always takes the copy.
bool SdlRenderer::copyScaledOnce(SdlTexture& texture, const SdlQuadCopy& copy, SDL_Color color) {
    if (!scalesItself(texture, copy)) return false;
    const SDL_FRect& d = copy.destination;
    const SDL_Rect at{static_cast<int>(std::trunc(d.x)), static_cast<int>(std::trunc(d.y)),
                      static_cast<int>(d.w), static_cast<int>(d.h)};
    const bool direct = surface_ && !capturing_;
    SdlTexture* scaled = scaledCopies_.find(texture, copy.source, at.w, at.h, direct);
    if (!scaled) {
        if (!direct) return false;
        activeList().addSampledCopy(texture, copy.source, at, color);
        return true;
    }
    SdlQuadCopy once;
    once.source = {0, 0, at.w, at.h};
    once.destination = {static_cast<float>(at.x), static_cast<float>(at.y),
                        static_cast<float>(at.w), static_cast<float>(at.h)};
    if (needsHandle(*scaled, &once)) giveHandle(*scaled);
    if (!scaled->handle() && !scaled->pixels()) return false;
    activeList().addCopy(*scaled, once, color, false);
    return true;
}

bool SdlRenderer::scalesItself(const SdlTexture& texture, const SdlQuadCopy& copy) const {
    const int width = static_cast<int>(copy.destination.w);
    const int height = static_cast<int>(copy.destination.h);
    return blendsPixelForPixel() && texture.pixels() && copy.angle == 0.0 &&
           copy.flip == SDL_FLIP_NONE && width > 0 && height > 0 &&
           (width != copy.source.w || height != copy.source.h) && copy.source.x >= 0 &&
           copy.source.y >= 0 && copy.source.x + copy.source.w <= texture.width() &&
           copy.source.y + copy.source.h <= texture.height();
}

void SdlRenderer::fillRect(const Rect& r, Color3B color, uint8_t opacity) {
    if (capturing_ && !capture_) return;
    const float height = capturing_ ? static_cast<float>(captureHeight_) : design_.height;
    activeList().addFill(SDL_FRect{r.origin.x, height - r.maxY(), r.size.width, r.size.height},
                         sdlColor(color, opacity));
}

// --- textures and fonts ----------------------------------------------------------------

RefPtr<Texture> SdlRenderer::wrap(SdlPtr<SDL_Texture> texture, std::string name,
                                  OpacityMask opacity, const uint8_t* pixels, int pitch) {
    int width = 0;
    int height = 0;
    SDL_QueryTexture(texture.get(), nullptr, nullptr, &width, &height);
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    auto wrapped = makeRef<SdlTexture>(std::move(texture), width, height, std::move(name), alive_,
                                       std::move(opacity));
    wrapped->setReadablePixels(pixels, pitch);
    return wrapped;
}

// With the software renderer the engine blends a picture's pixels itself, so it keeps them
// readable; null when SDL cannot.
RefPtr<Texture> SdlRenderer::wrapReadable(int width, int height, const void* rows, int pitch,
                                          std::string name, OpacityMask opacity) {
    if (!software_) return nullptr;
    const uint8_t* pixels = nullptr;
    int pixelPitch = 0;
    SdlPtr<SDL_Texture> texture =
        SdlTexture::createReadable(sdl_.get(), width, height, rows, pitch, &pixels, &pixelPitch);
    if (!texture) return nullptr;
    return wrap(std::move(texture), std::move(name), std::move(opacity), pixels, pixelPitch);
}

RefPtr<Texture> SdlRenderer::createTexture(const Image& image) {
    checkImage(image);
    if (RefPtr<Texture> readable = wrapReadable(image.width, image.height, image.rgba.data(),
                                                image.width * 4, image.source))
        return readable;
    SdlPtr<SDL_Texture> texture(SDL_CreateTexture(
        sdl_.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width, image.height));
    if (!texture ||
        SDL_UpdateTexture(texture.get(), nullptr, image.rgba.data(), image.width * 4) != 0)
        throw ResourceError(image.source, kAskedBy,
                            std::string("cannot create a texture: ") + SDL_GetError());
    return wrap(std::move(texture), image.source);
}

RefPtr<Texture> SdlRenderer::createTextureLater(Image image) {
    checkImage(image);
    auto texture = makeRef<SdlTexture>(std::move(image), alive_);
    pending_.emplace_back(texture.get());
    return texture;
}

void SdlRenderer::uploadPending() noexcept {
    for (const WeakRef<SdlTexture>& pending : pending_)
        if (SdlTexture* texture = pending.get()) upload(*texture);
    pending_.clear();
}

// The cheapest upload SDL has: with the software renderer one copy of the rows into the
// texture's own pixels, which stay readable; otherwise one update of a static texture.
SdlPtr<SDL_Texture> SdlRenderer::makeTexture(const Image& image, const uint8_t** pixels,
                                             int* pitch) {
    *pixels = nullptr;
    *pitch = 0;
    if (software_) {
        SdlPtr<SDL_Texture> readable =
            SdlTexture::createReadable(sdl_.get(), image.width, image.height, image.rgba.data(),
                                       image.width * 4, pixels, pitch);
        if (readable) return readable;
    }
    SdlPtr<SDL_Texture> texture(SDL_CreateTexture(
        sdl_.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width, image.height));
    if (!texture ||
        SDL_UpdateTexture(texture.get(), nullptr, image.rgba.data(), image.width * 4) != 0)
        return nullptr;
    return texture;
}

// With the software renderer the engine draws most copies itself, straight from a
// picture's pixels, so the decoded pixels are kept as they are: no upload at all until SDL
// must draw the picture itself.
void SdlRenderer::upload(SdlTexture& texture) noexcept {
    const std::unique_ptr<Image> image = texture.takePending();
    if (!image) return;
    if (software_) {
        texture.keepPixels(std::move(image->rgba));
        return;
    }
    const uint8_t* pixels = nullptr;
    int pitch = 0;
    SdlPtr<SDL_Texture> made = makeTexture(*image, &pixels, &pitch);
    if (!made) {
        logError("cannot create a texture of %s: %s; it draws nothing", image->source.c_str(),
                 SDL_GetError());
        return;
    }
    SDL_SetTextureBlendMode(made.get(), SDL_BLENDMODE_BLEND);
    texture.adopt(std::move(made));
    texture.setReadablePixels(pixels, pitch);
}

// The engine copies straight into the headless frame the unturned copies at their own
// size (SdlDrawList::replay); SDL draws the rest, and everything drawn into a capture.
bool SdlRenderer::needsHandle(const SdlTexture& texture, const SdlQuadCopy* copy) const {
    if (texture.handle()) return false;
    if (!copy || !surface_ || capturing_) return true;
    return !SdlDrawList::drawsDirectly(texture, *copy);
}

void SdlRenderer::giveHandle(SdlTexture& texture) noexcept {
    if (texture.handle() || !texture.pixels()) return;
    const uint8_t* pixels = nullptr;
    int pitch = 0;
    SdlPtr<SDL_Texture> made =
        SdlTexture::createReadable(sdl_.get(), texture.width(), texture.height(), texture.pixels(),
                                   texture.pitch(), &pixels, &pitch);
    if (!made) {
        logError("cannot create a texture of %s: %s; SDL draws nothing of it",
                 texture.name().c_str(), SDL_GetError());
        return;
    }
    SDL_SetTextureBlendMode(made.get(), SDL_BLENDMODE_BLEND);
    texture.adopt(std::move(made));
    texture.setReadablePixels(pixels, pitch);
    texture.dropKeptPixels();
}

RefPtr<Texture> SdlRenderer::renderText(Font& font, const std::string& utf8, Color3B color) {
    const std::string name = "text \"" + utf8 + "\"";
    auto* sdlFont = dynamic_cast<SdlFont*>(&font);
    if (!sdlFont) throw ResourceError(name, kAskedBy, "the font was not loaded by this renderer");
    // SDL_ttf refuses empty text; an empty label still needs something to hold.
    if (utf8.empty()) return createTexture(Image{1, 1, {0, 0, 0, 0}, name});
    SdlPtr<SDL_Surface> surface(
        TTF_RenderUTF8_Blended(sdlFont->handle(), utf8.c_str(), sdlColor(color, 255)));
    if (!surface)
        throw ResourceError(name, kAskedBy, std::string("cannot render text: ") + TTF_GetError());
    // Blending in software is paid per pixel, so text gets a plan as sheet frames do.
    OpacityMask opacity = software_ ? opacityOf(*surface) : OpacityMask();
    // In the target's own format a copy needs no conversion per pixel at every frame.
    SdlPtr<SDL_Surface> converted(SDL_ConvertSurfaceFormat(surface.get(), textFormat_, 0));
    if (converted && textFormat_ == SDL_PIXELFORMAT_RGBA32 && !SDL_MUSTLOCK(converted.get())) {
        if (RefPtr<Texture> readable = wrapReadable(converted->w, converted->h, converted->pixels,
                                                    converted->pitch, name, opacity))
            return readable;
    }
    SdlPtr<SDL_Texture> texture(
        SDL_CreateTextureFromSurface(sdl_.get(), converted ? converted.get() : surface.get()));
    if (!texture)
        throw ResourceError(name, kAskedBy,
                            std::string("cannot create a texture: ") + SDL_GetError());
    return wrap(std::move(texture), name, std::move(opacity));
}

RefPtr<Font> SdlRenderer::loadFont(const std::string& path, float size) {
    const int pointSize = std::max(1, static_cast<int>(std::lround(size)));
    return SdlFont::open(path, pointSize, alive_);
}

// --- capture and read-back -------------------------------------------------------------

void SdlRenderer::beginCapture(int width, int height, Color3B clearColor) {
    if (capturing_) logError("a capture began inside another; the first one is dropped");
    capture_.reset();
    captureList_.clear();
    capturing_ = true;
    captureWidth_ = width;
    captureHeight_ = height;
    captureClear_ = clearColor;
    if (width <= 0 || height <= 0) {
        logError("cannot capture a %dx%d picture", width, height);
        return;
    }
    capture_.reset(SDL_CreateTexture(sdl_.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                     width, height));
    if (!capture_)
        logError("cannot create a %dx%d capture texture: %s", width, height, SDL_GetError());
}

// Draws the captured list into the capture texture, which stays bound; false when there is
// nothing to show.
bool SdlRenderer::finishCapture() {
    if (!capturing_) {
        logError("endCapture without beginCapture");
        return false;
    }
    capturing_ = false;
    if (!capture_) return false;
    setTarget(capture_.get());
    placeOnTexture();
    drawList(captureList_, captureClear_, static_cast<float>(captureWidth_),
             static_cast<float>(captureHeight_), true);
    captureList_.clear();
    return true;
}

Image SdlRenderer::endCapture() {
    Image image;
    if (finishCapture()) image = readTarget(captureWidth_, captureHeight_);
    setTarget(nullptr);
    capture_.reset();
    return image;
}

RefPtr<Texture> SdlRenderer::endCaptureTexture(const std::string& name) {
    if (!finishCapture()) {
        setTarget(nullptr);
        return nullptr;
    }
    SDL_RenderFlush(sdl_.get());
    setTarget(nullptr);
    // Drawn over an opaque clear, every pixel of the capture is opaque.
    return wrap(std::move(capture_), name, OpacityMask::solid(captureWidth_, captureHeight_));
}

Image SdlRenderer::readFrame() {
    if (surface_) {
        SDL_RenderFlush(sdl_.get());
        return readSurface(*surface_);
    }
    // A window's buffer is undefined once presented, so the last frame is drawn again off
    // screen at the design size; only a screenshot pays for this.
    const int width = pixels(design_.width);
    const int height = pixels(design_.height);
    SdlPtr<SDL_Texture> target(targets_ ? SDL_CreateTexture(sdl_.get(), SDL_PIXELFORMAT_RGBA32,
                                                            SDL_TEXTUREACCESS_TARGET, width, height)
                                        : nullptr);
    if (!target) {
        logError("cannot draw the frame again off screen: %s", SDL_GetError());
        return {};
    }
    setTarget(target.get());
    placeOnTexture();
    drawList(frameList_, frameClear_, design_.width, design_.height, true);
    Image frame = readTarget(width, height);
    setTarget(nullptr);
    return frame;
}

Image SdlRenderer::readTarget(int width, int height) {
    ++stats_.readBacks;
    Image image{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4),
                "frame"};
    if (SDL_RenderReadPixels(sdl_.get(), nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                             width * 4) != 0) {
        logError("cannot read the drawn pixels back: %s", SDL_GetError());
        return {};
    }
    return image;
}

Image SdlRenderer::readSurface(const SDL_Surface& surface) const {
    Image image{surface.w, surface.h,
                std::vector<uint8_t>(static_cast<size_t>(surface.w) * surface.h * 4), "frame"};
    const auto* source = static_cast<const uint8_t*>(surface.pixels);
    for (int row = 0; row < surface.h; ++row)
        std::memcpy(&image.rgba[static_cast<size_t>(row) * surface.w * 4],
                    source + static_cast<size_t>(row) * surface.pitch,
                    static_cast<size_t>(surface.w) * 4);
    return image;
}

}  // namespace engine

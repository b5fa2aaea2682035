// The careful replay. Everything that can be worked out before a frame is: where each quad
// lands, whether its pixels are all opaque, which quads lie off screen, whether the opaque
// copies hide the whole target. A frame is then the texture state that changed and one SDL
// call a quad, and the flush.
#include "CarefulSdlReplay.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

#include "SurfacePixels.h"
#include "backend/sdl/SdlFont.h"
#include "backend/sdl/SdlQuadCopy.h"

namespace varnok_bench {

namespace {

// Plans recorded frames as lists of SDL calls and replays them with a software renderer onto a
// surface of its own. addFrame() sends each quad through plan(), which picks a plain copy, a
// turned copy or two triangles and stores the texture state that the call wants. Textures are
// shared between frames, and states_ records what is currently set on each of them, so apply()
// makes only the SDL calls that change something. Any code that touches a texture's modulation or
// blend mode must therefore keep its entry in states_ true. pixels() reads the surface that
// drawFrame() last drew on.
std::runtime_error sdlFailure(const std::string& what) {
    return std::runtime_error(what + ": " + SDL_GetError());
}

bool sameState(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// The product is worked out as an int, so 255 * 255 does not overflow, and the division cuts: 200
// and 100 give 20000 / 255 = 78.
uint8_t times(uint8_t a, uint8_t b) { return static_cast<uint8_t>(a * b / 255); }

// Every pixel of `rect` in the picture has alpha 255.
bool allOpaque(const engine::Image& image, const SDL_Rect& rect) {
    if (image.rgba.empty() || rect.x < 0 || rect.y < 0 || rect.x + rect.w > image.width ||
        rect.y + rect.h > image.height)
        return false;
    for (int y = rect.y; y < rect.y + rect.h; ++y) {
        // Points at the alpha byte of the row's first pixel, and steps of 4 then go from alpha to
        // alpha. In a picture 10 wide, x = 2 and y = 1 start at (10 + 2) * 4 + 3 = 51.
        const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + rect.x) * 4 + 3];
        for (int x = 0; x < rect.w; ++x, p += 4)
            if (*p != 255) return false;
    }
    return true;
}

// The tolerance absorbs float error from the corner arithmetic: 9.9995 counts as whole, 10.4 does
// not.
bool isWhole(float v) { return std::fabs(v - std::round(v)) < 0.001f; }

}  // namespace

CarefulSdlReplay::CarefulSdlReplay(const QuadRecorder& recorder, engine::Size designSize)
    : width_(static_cast<int>(designSize.width)),
      height_(static_cast<int>(designSize.height)),
      cover_(static_cast<size_t>(width_) * height_, 0) {
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface_) throw sdlFailure("careful replay: cannot create the target");
    renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    if (!renderer_) throw sdlFailure("careful replay: cannot create the software renderer");
    // Set once for good: drawFrame() clears without choosing a colour, so nothing else may change
    // the renderer's draw colour.
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
    addFrame(recorder);
}

void CarefulSdlReplay::addFrame(const QuadRecorder& recorder) {
    // The frame must exist before planning starts, because plan() appends to frames_.back().
    frames_.emplace_back();
    // Coverage belongs to one frame; marks left from the frame before could wrongly drop this
    // one's clear.
    std::fill(cover_.begin(), cover_.end(), 0);
    for (const RecordedQuad& recorded : recorder.quads()) plan(recorder, recorded);
    frames_.back().clears = !covered();
}

const CarefulSdlReplay::Made& CarefulSdlReplay::textureFor(const QuadRecorder& recorder,
                                                           const RecordedQuad& quad,
                                                           SDL_Color& modulation) {
    const TextureSource* source = recorder.sourceOf(quad.texture.get());
    if (!source)
        throw std::runtime_error("careful replay: no source recorded for the texture " +
                                 quad.texture->name());
    modulation = SDL_Color{quad.tint.r, quad.tint.g, quad.tint.b, quad.opacity};
    Key key{quad.texture.get(), 0};
    SDL_Color colour{};
    if (source->font) {
        colour = {times(quad.tint.r, source->color.r), times(quad.tint.g, source->color.g),
                  times(quad.tint.b, source->color.b), 255};
        // Red, green and blue take 8 bits each, so (16, 32, 48) becomes 0x102030. Pictures keep 0
        // here, since their tint is applied while drawing and one texture serves every tint.
        key.second =
            static_cast<uint32_t>(colour.r) << 16 | static_cast<uint32_t>(colour.g) << 8 | colour.b;
        // The glyphs already hold the tinted colour, so only the opacity is left to apply.
        modulation = SDL_Color{255, 255, 255, quad.opacity};
    }
    if (auto it = textures_.find(key); it != textures_.end()) return it->second;
    // The index is read before the entry is added, so it names the entry that the next line
    // creates. If making the texture throws, states_ has not grown.
    Made made{source->font ? fromText(*source, colour) : fromImage(source->image), states_.size()};
    states_.emplace_back();
    // Sets the mode explicitly so that the new texture agrees with its fresh entry, whatever mode
    // SDL gave it.
    SDL_SetTextureBlendMode(made.texture.get(), states_.back().blend);
    // The returned reference stays good while other textures are added, because a map does not
    // move its elements.
    return textures_.emplace(key, std::move(made)).first->second;
}

engine::SdlPtr<SDL_Texture> CarefulSdlReplay::fromImage(const engine::Image& image) {
    engine::SdlPtr<SDL_Texture> texture(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGBA32,
                                                          SDL_TEXTUREACCESS_STATIC, image.width,
                                                          image.height));
    if (!texture ||
        SDL_UpdateTexture(texture.get(), nullptr, image.rgba.data(), image.width * 4) != 0)
        throw sdlFailure("careful replay: cannot make a texture of " + image.source);
    return texture;
}

engine::SdlPtr<SDL_Texture> CarefulSdlReplay::fromText(const TextureSource& source,
                                                       SDL_Color colour) {
    auto* font = dynamic_cast<engine::SdlFont*>(source.font.get());
    if (!font)
        throw std::runtime_error("careful replay: the text \"" + source.text +
                                 "\" has no SDL font");
    engine::SdlPtr<SDL_Surface> rasterised(
        TTF_RenderUTF8_Blended(font->handle(), source.text.c_str(), colour));
    if (!rasterised)
        throw std::runtime_error("careful replay: cannot rasterise \"" + source.text +
                                 "\": " + TTF_GetError());
    // Converting once here spares the renderer a change of pixel format at each draw. It needs
    // surface_, which the constructor makes before any texture.
    engine::SdlPtr<SDL_Surface> converted(
        SDL_ConvertSurfaceFormat(rasterised.get(), surface_->format->format, 0));
    if (!converted) throw sdlFailure("careful replay: cannot convert \"" + source.text + "\"");
    engine::SdlPtr<SDL_Texture> texture(
        SDL_CreateTextureFromSurface(renderer_.get(), converted.get()));
    if (!texture)
        throw sdlFailure("careful replay: cannot make a texture of \"" + source.text + "\"");
    return texture;
}

void CarefulSdlReplay::plan(const QuadRecorder& recorder, const RecordedQuad& recorded) {
    engine::Vec2 corners[4];
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    for (int i = 0; i < 4; ++i) {
        corners[i] = {recorded.quad.corners[i].x,
                      static_cast<float>(height_) - recorded.quad.corners[i].y};
        left = std::min(left, corners[i].x), right = std::max(right, corners[i].x);
        top = std::min(top, corners[i].y), bottom = std::max(bottom, corners[i].y);
    }
    // A quad that would show nothing is dropped before its texture is looked up, so it is never
    // rasterised or scaled.
    if (recorded.opacity == 0 || right <= 0 || bottom <= 0 || left >= width_ || top >= height_)
        return;
    Draw draw{};
    const Made& made = textureFor(recorder, recorded, draw.wanted.modulation);
    draw.texture = made.texture.get();
    draw.state = made.state;
    const TextureSource* source = recorder.sourceOf(recorded.texture.get());
    // A quad that matches a rectangle copy leaves through one of the returns in this block; the
    // others go on to the triangles below.
    if (auto copy = engine::SdlQuadCopy::match(corners, recorded.quad.texCoords)) {
        draw.kind =
            copy->angle != 0.0 || copy->flip != SDL_FLIP_NONE ? Kind::TurnedCopy : Kind::Copy;
        draw.source = copy->source;
        draw.destination = copy->destination;
        draw.angle = copy->angle;
        draw.flip = copy->flip;
        // With solid pixels at full opacity, blending would give back the source itself, so the
        // cheaper unblended copy shows the same.
        const bool opaque =
            !source->font && recorded.opacity == 255 && allOpaque(source->image, copy->source);
        draw.wanted.blend = opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        const int width = static_cast<int>(copy->destination.w);
        const int height = static_cast<int>(copy->destination.h);
        // Scaling ahead is kept to upright copies that must blend. A 64 x 64 source shown at 32.5
        // x 32.5 gets a 32 x 32 picture. A size that cuts to 0 is left out, as no texture can be
        // that small.
        if (!opaque && draw.kind == Kind::Copy && width > 0 && height > 0 &&
            (width != copy->source.w || height != copy->source.h)) {
            // Also moves draw.state to the new picture's entry, so apply() later sets the tint and
            // opacity on that picture and not on the original.
            draw.texture = scaledOnce(draw.texture, copy->source, width, height, draw.state);
            draw.source = {0, 0, width, height};
            // SDL puts a scaled copy at its corner's and size's whole parts.
            draw.destination = {std::trunc(copy->destination.x), std::trunc(copy->destination.y),
                                static_cast<float>(width), static_cast<float>(height)};
            frames_.back().draws.push_back(draw);
            return;
        }
        // Turned copies and triangles never mark cover_, even when opaque; the most this costs is
        // a clear.
        if (opaque && draw.kind == Kind::Copy) markCover(copy->destination);
        frames_.back().draws.push_back(draw);
        return;
    }
    int width = 0;
    int height = 0;
    SDL_QueryTexture(draw.texture, nullptr, nullptr, &width, &height);
    draw.kind = Kind::Triangles;
    for (int i = 0; i < 4; ++i) {
        draw.vertices[i].position = {corners[i].x, corners[i].y};
        draw.vertices[i].color = draw.wanted.modulation;
        draw.vertices[i].tex_coord = {recorded.quad.texCoords[i].x / static_cast<float>(width),
                                      recorded.quad.texCoords[i].y / static_cast<float>(height)};
    }
    // Must follow the loop, which copies the tint and opacity into the vertices.
    // SDL_RenderGeometry takes its modulation from there, so the texture itself is asked for plain
    // white.
    draw.wanted.modulation = {255, 255, 255, 255};
    frames_.back().draws.push_back(draw);
}

SDL_Texture* CarefulSdlReplay::scaledOnce(SDL_Texture* texture, const SDL_Rect& source, int width,
                                          int height, size_t& state) {
    engine::SdlPtr<SDL_Texture> scaled(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGBA32,
                                                         SDL_TEXTUREACCESS_TARGET, width, height));
    if (!scaled || SDL_SetRenderTarget(renderer_.get(), scaled.get()) != 0)
        throw sdlFailure("careful replay: cannot make a scaled picture");
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    // The texture may have been used by an earlier frame and still carry its tint or opacity. The
    // values are put back below, since its entry in states_ is not touched here and must stay
    // true.
    SDL_GetTextureBlendMode(texture, &blend);
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    // The pixels must arrive unchanged, alpha included. Tint, opacity and blending are applied
    // when the scaled picture is drawn, and would otherwise count twice.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_RenderCopy(renderer_.get(), texture, &source, nullptr);
    SDL_RenderFlush(renderer_.get());
    // Back to the renderer's own surface; later draws would otherwise land in the scaled picture.
    SDL_SetRenderTarget(renderer_.get(), nullptr);
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    state = states_.size();
    states_.emplace_back();
    SDL_SetTextureBlendMode(scaled.get(), states_.back().blend);
    // scaled_ takes ownership. The vector may grow and move its handles, but the textures they
    // point to stay put, so pointers held in draws remain valid.
    scaled_.push_back(std::move(scaled));
    return scaled_.back().get();
}

void CarefulSdlReplay::markCover(const SDL_FRect& d) {
    // An edge between pixels may not hide them fully, so such a copy is not counted. Erring this
    // way only adds a clear.
    if (!isWhole(d.x) || !isWhole(d.y) || !isWhole(d.w) || !isWhole(d.h)) return;
    // Clipped to the target, with the far edge left out: x = -10 and w = 110 mark columns 0 to 99.
    const int x0 = std::max(0, static_cast<int>(std::lround(d.x)));
    const int y0 = std::max(0, static_cast<int>(std::lround(d.y)));
    const int x1 = std::min(width_, static_cast<int>(std::lround(d.x + d.w)));
    const int y1 = std::min(height_, static_cast<int>(std::lround(d.y + d.h)));
    for (int y = y0; y < y1; ++y)
        if (x1 > x0)
            std::memset(&cover_[static_cast<size_t>(y) * width_ + x0], 1,
                        static_cast<size_t>(x1 - x0));
}

bool CarefulSdlReplay::covered() const {
    for (uint8_t c : cover_)
        if (!c) return false;
    return true;
}

void CarefulSdlReplay::apply(const Draw& draw) {
    State& now = states_[draw.state];
    // Two draws in a row from one texture at alpha 128 make one SDL call, at the first. The record
    // carries over between frames, so frames may be drawn in any order.
    if (!sameState(now.modulation, draw.wanted.modulation)) {
        const SDL_Color& m = draw.wanted.modulation;
        if (now.modulation.r != m.r || now.modulation.g != m.g || now.modulation.b != m.b)
            SDL_SetTextureColorMod(draw.texture, m.r, m.g, m.b);
        if (now.modulation.a != m.a) SDL_SetTextureAlphaMod(draw.texture, m.a);
        now.modulation = m;
    }
    if (now.blend != draw.wanted.blend) {
        SDL_SetTextureBlendMode(draw.texture, draw.wanted.blend);
        now.blend = draw.wanted.blend;
    }
}

void CarefulSdlReplay::drawFrame(size_t frame) {
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    // The index must be below frameCount().
    const Frame& drawn = frames_[frame];
    if (drawn.clears) SDL_RenderClear(renderer_.get());
    for (const Draw& draw : drawn.draws) {
        // Comes before the draw call, because SDL uses the modulation and blend mode that the
        // texture has at that moment.
        apply(draw);
        switch (draw.kind) {
        case Kind::Copy:
            SDL_RenderCopyF(renderer_.get(), draw.texture, &draw.source, &draw.destination);
            break;
        case Kind::TurnedCopy:
            // The null centre makes SDL turn the picture about the middle of its destination.
            SDL_RenderCopyExF(renderer_.get(), draw.texture, &draw.source, &draw.destination,
                              draw.angle, nullptr, draw.flip);
            break;
        case Kind::Triangles:
            SDL_RenderGeometry(renderer_.get(), draw.texture, draw.vertices, 4, kIndices, 6);
            break;
        }
    }
    // SDL may hold draw calls back in a queue. Flushing puts the frame's work inside this call and
    // its pixels on the surface, where pixels() reads them directly.
    SDL_RenderFlush(renderer_.get());
}

engine::Image CarefulSdlReplay::pixels() const {
    return surfacePixels(*surface_, "careful replay");
}

}  // namespace varnok_bench

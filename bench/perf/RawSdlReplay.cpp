// The raw SDL replay. Where each quad lands is worked out once, before any timing, with the
// same rectangle matching the engine's backend uses; a frame is then nothing but SDL calls:
// clear, per quad the colour and alpha modulation and one copy (turned or mirrored only
// when the quad is), and the flush. Everything is blended, and text is rasterised in white
// and tinted at every copy, as a plain program would draw it.
#include "RawSdlReplay.h"

#include <SDL2/SDL_ttf.h>

#include <stdexcept>
#include <string>

#include "SurfacePixels.h"
#include "backend/sdl/SdlFont.h"
#include "backend/sdl/SdlQuadCopy.h"

namespace varnok_bench {

namespace {

std::runtime_error sdlFailure(const std::string& what) {
    return std::runtime_error(what + ": " + SDL_GetError());
}

}  // namespace

RawSdlReplay::RawSdlReplay(const QuadRecorder& recorder, engine::Size designSize)
    : height_(designSize.height) {
    // The software renderer draws straight into this surface and does not own it, so the surface
    // has to be made first and outlive the renderer.
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(designSize.width),
                                                  static_cast<int>(designSize.height), 32,
                                                  SDL_PIXELFORMAT_RGBA32));
    if (!surface_) throw sdlFailure("raw replay: cannot create the target");
    renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    if (!renderer_) throw sdlFailure("raw replay: cannot create the software renderer");
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
    // draws_ keeps the recorded order, which is the painting order: with blending, a quad drawn
    // earlier shows through the ones after it. Textures are made here too, so drawFrame() creates
    // none.
    for (const RecordedQuad& recorded : recorder.quads())
        draws_.push_back(plan(textureFor(recorder, *recorded.texture), recorded,
                              recorder.sourceOf(recorded.texture.get())));
}

// Makes the SDL texture for an engine texture at its first use and finds it by address afterwards,
// so quads that share a sheet share one SDL texture. The returned pointer is borrowed; textures_
// owns it.
SDL_Texture* RawSdlReplay::textureFor(const QuadRecorder& recorder,
                                      const engine::Texture& texture) {
    if (auto it = textures_.find(&texture); it != textures_.end()) return it->second.get();
    const TextureSource* source = recorder.sourceOf(&texture);
    if (!source)
        throw std::runtime_error("raw replay: no source recorded for the texture " +
                                 texture.name());
    // A font in the source marks a text; a picture's source leaves it null.
    engine::SdlPtr<SDL_Texture> made = source->font ? fromText(*source) : fromImage(source->image);
    SDL_SetTextureBlendMode(made.get(), SDL_BLENDMODE_BLEND);
    // Taken before the move, after which `made` is empty.
    SDL_Texture* handle = made.get();
    textures_[&texture] = std::move(made);
    return handle;
}

engine::SdlPtr<SDL_Texture> RawSdlReplay::fromImage(const engine::Image& image) {
    engine::SdlPtr<SDL_Texture> texture(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGBA32,
                                                          SDL_TEXTUREACCESS_STATIC, image.width,
                                                          image.height));
    // The rows are tightly packed at four bytes a pixel, so a picture 100 pixels wide has a pitch
    // of 400. The upload is tried only when the texture exists.
    if (!texture ||
        SDL_UpdateTexture(texture.get(), nullptr, image.rgba.data(), image.width * 4) != 0)
        throw sdlFailure("raw replay: cannot make a texture of " + image.source);
    return texture;
}

engine::SdlPtr<SDL_Texture> RawSdlReplay::fromText(const TextureSource& source) {
    auto* font = dynamic_cast<engine::SdlFont*>(source.font.get());
    if (!font)
        throw std::runtime_error("raw replay: the text \"" + source.text + "\" has no SDL font");
    // White lets the colour modulation give the exact tint, since 255 scaled by c / 255 is c;
    // plan() multiplies the text's own colour into that tint.
    const SDL_Color color{255, 255, 255, 255};
    engine::SdlPtr<SDL_Surface> surface(
        TTF_RenderUTF8_Blended(font->handle(), source.text.c_str(), color));
    if (!surface)
        throw std::runtime_error("raw replay: cannot rasterise \"" + source.text +
                                 "\": " + TTF_GetError());
    engine::SdlPtr<SDL_Texture> texture(
        SDL_CreateTextureFromSurface(renderer_.get(), surface.get()));
    if (!texture) throw sdlFailure("raw replay: cannot make a texture of \"" + source.text + "\"");
    return texture;
}

// Turns one recorded quad into the arguments drawFrame() will pass to SDL: a rectangle copy where
// the corners allow it, otherwise four vertices for two triangles.
RawSdlReplay::Draw RawSdlReplay::plan(SDL_Texture* texture, const RecordedQuad& recorded,
                                      const TextureSource* source) const {
    Draw draw{};
    draw.texture = texture;
    engine::Color3B tint = recorded.tint;
    if (source && source->font) {
        // The product is computed as int, so it cannot overflow, and the division rounds down: 200
        // times 128 gives 25600 / 255 = 100. A factor of 255 leaves the other value unchanged.
        auto times = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a * b / 255); };
        tint = {times(tint.r, source->color.r), times(tint.g, source->color.g),
                times(tint.b, source->color.b)};
    }
    draw.tint = SDL_Color{tint.r, tint.g, tint.b, recorded.opacity};
    // Recorded y grows upwards and SDL's downwards, so y is mirrored in the target's height: at
    // height 320, a corner at y 300 lands at 20.
    engine::Vec2 corners[4];
    for (int i = 0; i < 4; ++i)
        corners[i] = {recorded.quad.corners[i].x, height_ - recorded.quad.corners[i].y};
    if (auto copy = engine::SdlQuadCopy::match(corners, recorded.quad.texCoords)) {
        draw.copy = true;
        draw.source = copy->source;
        draw.destination = copy->destination;
        draw.angle = copy->angle;
        draw.flip = copy->flip;
        draw.turned = copy->angle != 0.0 || copy->flip != SDL_FLIP_NONE;
        return draw;
    }
    // Recorded texture coordinates are in pixels, while SDL_RenderGeometry wants fractions of the
    // texture's size: x 64 in a texture 256 wide becomes 0.25.
    int width = 0;
    int height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    for (int i = 0; i < 4; ++i) {
        draw.vertices[i].position = {corners[i].x, corners[i].y};
        // SDL_RenderGeometry ignores the texture's colour and alpha modulation, so tint and
        // opacity travel in the vertices.
        draw.vertices[i].color = draw.tint;
        draw.vertices[i].tex_coord = {recorded.quad.texCoords[i].x / static_cast<float>(width),
                                      recorded.quad.texCoords[i].y / static_cast<float>(height)};
    }
    return draw;
}

void RawSdlReplay::drawFrame() {
    // Two triangles sharing the diagonal from corner 0 to corner 2. This covers the quad only if
    // its corners run round the outline, not row by row.
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer_.get());
    for (const Draw& draw : draws_) {
        if (!draw.copy) {
            SDL_RenderGeometry(renderer_.get(), draw.texture, draw.vertices, 4, kIndices, 6);
            continue;
        }
        // Modulation is state of the texture, and several quads may share one, so it is set before
        // every copy; otherwise a quad would inherit the tint of the last one.
        SDL_SetTextureColorMod(draw.texture, draw.tint.r, draw.tint.g, draw.tint.b);
        SDL_SetTextureAlphaMod(draw.texture, draw.tint.a);
        // The null centre turns the copy about the middle of its destination.
        if (draw.turned)
            SDL_RenderCopyExF(renderer_.get(), draw.texture, &draw.source, &draw.destination,
                              draw.angle, nullptr, draw.flip);
        else
            SDL_RenderCopyF(renderer_.get(), draw.texture, &draw.source, &draw.destination);
    }
    // SDL may queue the calls above; flushing makes the software renderer carry them out now, so a
    // timed frame includes the drawing itself and the surface holds the finished frame.
    SDL_RenderFlush(renderer_.get());
}

// Reads the surface directly, without going through the renderer, so it shows what the last
// flushed drawFrame() left there.
engine::Image RawSdlReplay::pixels() const { return surfacePixels(*surface_, "raw replay"); }

}  // namespace varnok_bench

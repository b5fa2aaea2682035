// The careful GL-path replay: the runs are built once; a frame is the clear (when the
// opaque quads leave something to clear), one SDL_RenderGeometry a run and the flush.
#include "CarefulGlReplay.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

#include "backend/sdl/SdlFont.h"

namespace varnok_bench {

namespace {

// Turns a recorded frame into runs of triangles once, in the constructor, and then replays those
// runs through an SDL renderer. add() takes the recorded quads in order, snaps them to whole
// pixels, asks textureFor() for a texture and extends the last run or starts another. Opaque quads
// mark cover_ on the way, and the constructor reads it afterwards to decide whether a frame must
// clear first. Both drawFrame() and pixels() end in draw(), which keeps blends_ in step with the
// mode last set on each texture.
std::runtime_error sdlFailure(const std::string& what) {
    return std::runtime_error(what + ": " + SDL_GetError());
}

// Scales one colour channel by another, where 255 leaves it unchanged and the result is cut, not
// rounded: 128 and 128 give 16384 / 255 = 64.
uint8_t times(uint8_t a, uint8_t b) { return static_cast<uint8_t>(a * b / 255); }

// Every texel under the quad's texture coordinates has alpha 255.
bool allOpaque(const engine::Image& image, const engine::Vec2 (&texels)[4]) {
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    for (const engine::Vec2& t : texels)
        left = std::min(left, t.x), right = std::max(right, t.x), top = std::min(top, t.y),
        bottom = std::max(bottom, t.y);
    // Widened outwards so that partly touched texels are tested too: 10.5 to 20.2 checks columns
    // 10 to 20. A range that leaves the picture counts as not opaque.
    const int x0 = static_cast<int>(std::floor(left)), x1 = static_cast<int>(std::ceil(right));
    const int y0 = static_cast<int>(std::floor(top)), y1 = static_cast<int>(std::ceil(bottom));
    if (image.rgba.empty() || x0 < 0 || y0 < 0 || x1 > image.width || y1 > image.height)
        return false;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (image.rgba[(static_cast<size_t>(y) * image.width + x) * 4 + 3] != 255) return false;
    return true;
}

}  // namespace

CarefulGlReplay::CarefulGlReplay(const QuadRecorder& recorder, SDL_Renderer* renderer,
                                 engine::Size designSize)
    : renderer_(renderer),
      width_(static_cast<int>(designSize.width)),
      height_(static_cast<int>(designSize.height)),
      cover_(static_cast<size_t>(width_) * height_, 0) {
    for (const RecordedQuad& recorded : recorder.quads()) add(recorder, recorded);
    // One unmarked byte is enough to need the clear. Where every pixel is marked, an opaque quad
    // overwrites whatever the last frame left there.
    clears_ = std::find(cover_.begin(), cover_.end(), 0) != cover_.end();
}

SDL_Texture* CarefulGlReplay::textureFor(const QuadRecorder& recorder, const RecordedQuad& quad,
                                         SDL_Color& vertexColour) {
    const TextureSource* source = recorder.sourceOf(quad.texture.get());
    if (!source)
        throw std::runtime_error("careful GL replay: no source recorded for " +
                                 quad.texture->name());
    vertexColour = SDL_Color{quad.tint.r, quad.tint.g, quad.tint.b, quad.opacity};
    Key key{quad.texture.get(), 0};
    SDL_Color colour{};
    if (source->font) {
        colour = {times(quad.tint.r, source->color.r), times(quad.tint.g, source->color.g),
                  times(quad.tint.b, source->color.b), 255};
        // Packs the final colour into the key, so (255, 128, 0) becomes 0xFF8000. Opacity stays
        // out of it, which lets a fading text keep one texture.
        key.second =
            static_cast<uint32_t>(colour.r) << 16 | static_cast<uint32_t>(colour.g) << 8 | colour.b;
        // The tint is already in the rasterised glyphs; leaving it on the vertices as well would
        // apply it twice.
        vertexColour = SDL_Color{255, 255, 255, quad.opacity};
    }
    // The lookup comes after vertexColour is set, because the caller needs that colour on a hit
    // too.
    if (auto it = textures_.find(key); it != textures_.end()) return it->second.get();
    engine::SdlPtr<SDL_Texture> made;
    if (source->font) {
        auto* font = dynamic_cast<engine::SdlFont*>(source->font.get());
        if (!font)
            throw std::runtime_error("careful GL replay: the text \"" + source->text +
                                     "\" has no SDL font");
        engine::SdlPtr<SDL_Surface> text(
            TTF_RenderUTF8_Blended(font->handle(), source->text.c_str(), colour));
        if (!text)
            throw std::runtime_error("careful GL replay: cannot rasterise \"" + source->text +
                                     "\"");
        made.reset(SDL_CreateTextureFromSurface(renderer_, text.get()));
    } else {
        const engine::Image& image = source->image;
        made.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                     image.width, image.height));
        if (made && SDL_UpdateTexture(made.get(), nullptr, image.rgba.data(), image.width * 4) != 0)
            made.reset();
    }
    if (!made)
        throw sdlFailure("careful GL replay: cannot make a texture of " + quad.texture->name());
    // The raw pointer is taken before the move. It stays valid because textures_ keeps the texture
    // for the life of the replay.
    SDL_Texture* texture = made.get();
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    blends_[texture] = SDL_BLENDMODE_BLEND;
    textures_.emplace(key, std::move(made));
    return texture;
}

void CarefulGlReplay::add(const QuadRecorder& recorder, const RecordedQuad& recorded) {
    engine::Vec2 corners[4];
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (int i = 0; i < 4; ++i) {
        // Recorded corners count y upwards and SDL counts it downwards, so the height is
        // subtracted from here on.
        corners[i] = {recorded.quad.corners[i].x,
                      static_cast<float>(height_) - recorded.quad.corners[i].y};
        minX = std::min(minX, corners[i].x), maxX = std::max(maxX, corners[i].x);
        minY = std::min(minY, corners[i].y), maxY = std::max(maxY, corners[i].y);
    }
    // On whole pixels, as the engine's draw list puts them (corner and size each cut to their
    // whole part), so that both draw one picture.
    const float left = std::trunc(minX), top = std::trunc(minY);
    // A box from 10.5 to 20.75 gets left 10, width 10 (10.25 cut) and right 20. The loop below
    // then stretches the corners in proportion, so one at 15.625, halfway, lands on 15. A box
    // without width or height collapses onto its left or top edge instead of dividing by zero.
    const float right = left + std::trunc(maxX - minX), bottom = top + std::trunc(maxY - minY);
    for (engine::Vec2& c : corners) {
        c.x = maxX > minX ? left + (c.x - minX) / (maxX - minX) * (right - left) : left;
        c.y = maxY > minY ? top + (c.y - minY) / (maxY - minY) * (bottom - top) : top;
    }
    // Invisible quads leave before textureFor(), so they cost no texture and cannot fail for want
    // of a source.
    if (recorded.opacity == 0 || right <= 0 || bottom <= 0 || left >= width_ || top >= height_)
        return;
    SDL_Color colour{};
    SDL_Texture* texture = textureFor(recorder, recorded, colour);
    const TextureSource* source = recorder.sourceOf(recorded.texture.get());
    // Text is never treated as opaque. For a picture, full opacity, a white tint and solid texels
    // together mean that blending would change nothing, so it can be switched off.
    const bool opaque = !source->font && recorded.opacity == 255 && recorded.tint.r == 255 &&
                        recorded.tint.g == 255 && recorded.tint.b == 255 &&
                        allOpaque(source->image, recorded.quad.texCoords);
    const SDL_BlendMode blend = opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    // Only the last run may grow. Joining an earlier one would change the drawing order: textures
    // A, A, B, A make three runs, not two.
    if (runs_.empty() || runs_.back().texture != texture || runs_.back().blend != blend)
        runs_.push_back(Run{texture, blend, {}, {}});
    Run& run = runs_.back();
    int width = 0;
    int height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    // Indices count from the start of the run, so its second quad has first = 4 and uses 4, 5, 6,
    // 4, 6, 7.
    const int first = static_cast<int>(run.vertices.size());
    for (int i = 0; i < 4; ++i)
        run.vertices.push_back(
            SDL_Vertex{{corners[i].x, corners[i].y},
                       colour,
                       {recorded.quad.texCoords[i].x / static_cast<float>(width),
                        recorded.quad.texCoords[i].y / static_cast<float>(height)}});
    for (int i : {0, 1, 2, 0, 2, 3}) run.indices.push_back(first + i);
    if (opaque && right - left > 0) {
        const int x0 = std::max(0, static_cast<int>(left)),
                  x1 = std::min(width_, static_cast<int>(right));
        const int y0 = std::max(0, static_cast<int>(top)),
                  y1 = std::min(height_, static_cast<int>(bottom));
        // Only an upright quad hides its whole box.
        bool upright = true;
        // Exact comparison works here because the snapping gives corners on the box's edge exactly
        // the whole numbers left, right, top or bottom. A slanted quad has corners elsewhere and
        // marks nothing.
        for (const engine::Vec2& c : corners)
            upright = upright && (c.x == left || c.x == right) && (c.y == top || c.y == bottom);
        for (int y = y0; upright && y < y1; ++y)
            if (x1 > x0)
                std::memset(&cover_[static_cast<size_t>(y) * width_ + x0], 1,
                            static_cast<size_t>(x1 - x0));
    }
}

void CarefulGlReplay::draw() {
    if (clears_) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    for (const Run& run : runs_) {
        // textureFor() entered each run's texture here. The record outlasts the frame, so a
        // texture used in one mode throughout is never set again.
        SDL_BlendMode& now = blends_[run.texture];
        if (now != run.blend) {
            SDL_SetTextureBlendMode(run.texture, run.blend);
            now = run.blend;
        }
        SDL_RenderGeometry(renderer_, run.texture, run.vertices.data(),
                           static_cast<int>(run.vertices.size()), run.indices.data(),
                           static_cast<int>(run.indices.size()));
    }
    SDL_RenderFlush(renderer_);
}

void CarefulGlReplay::drawFrame() {
    // The renderer belongs to the caller and may carry another viewport or scale; the vertices are
    // in unscaled pixels from the target's corner.
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetScale(renderer_, 1.0f, 1.0f);
    draw();
}

engine::Image CarefulGlReplay::pixels() {
    engine::SdlPtr<SDL_Texture> target(SDL_CreateTexture(
        renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width_, height_));
    if (!target || SDL_SetRenderTarget(renderer_, target.get()) != 0)
        throw sdlFailure("careful GL replay: no target");
    drawFrame();
    engine::Image image{width_, height_,
                        std::vector<uint8_t>(static_cast<size_t>(width_) * height_ * 4),
                        "careful GL"};
    const int read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32,
                                          image.rgba.data(), width_ * 4);
    // SDL reads from the current target, so the switch back to the window waits until after the
    // read, but comes before the throw so that a failed read still restores it.
    SDL_SetRenderTarget(renderer_, nullptr);
    if (read != 0) throw sdlFailure("careful GL replay: cannot read the frame back");
    return image;
}

}  // namespace varnok_bench

// Replaying the list is SDL calls, except for the copies the engine does itself; the
// colour, alpha and blend state of an SDL copy is set right before it, because several
// commands may share one texture.
#include "backend/sdl/SdlDrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "render/NearestSampling.h"
#include "render/PixelBlend.h"

namespace engine {

namespace {

constexpr size_t kTypicalCommands = 256;
constexpr size_t kTypicalMirroredWidth = 2048;
constexpr float kWhole = 0.001f;

bool isWhole(float v) { return std::fabs(v - std::round(v)) <= kWhole; }

}  // namespace

SdlDrawList::SdlDrawList() {
    commands_.reserve(kTypicalCommands);
    opaque_.reserve(kTypicalCommands);
    edges_.reserve(2 * kTypicalCommands);
    spans_.reserve(kTypicalCommands);
    sourceRow_.reserve(kTypicalMirroredWidth * 4);
    runVertices_.reserve(4 * kTypicalCommands);
    runIndices_.reserve(6 * kTypicalCommands);
}

void SdlDrawList::clear() {
    commands_.clear();
    opaque_.clear();
}

// Cut toward zero, as SDL's software renderer casts; a turned copy's rectangle is the one
// before the turn, which is placed the same way.
SDL_FRect SdlDrawList::onWholePixels(const SDL_FRect& r) const {
    return {std::trunc(r.x * pixelScaleX_) / pixelScaleX_,
            std::trunc(r.y * pixelScaleY_) / pixelScaleY_,
            std::trunc(r.w * pixelScaleX_) / pixelScaleX_,
            std::trunc(r.h * pixelScaleY_) / pixelScaleY_};
}

void SdlDrawList::addCopy(SdlTexture& texture, const SdlQuadCopy& copy, SDL_Color modulation,
                          bool opaque) {
    Command& command = commands_.emplace_back();
    command.kind = Kind::Copy;
    command.texture = RefPtr<SdlTexture>::retain(&texture);
    command.copy = copy;
    command.copy.destination = onWholePixels(copy.destination);
    command.color = modulation;
    command.blend = opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    const SDL_FRect& d = command.copy.destination;
    // A turned copy's rectangle is the one before the turn; only upright ones count as cover.
    if (opaque && copy.angle == 0.0 && isWhole(d.x) && isWhole(d.y) && isWhole(d.w) && isWhole(d.h))
        opaque_.push_back(
            Box{std::round(d.x), std::round(d.y), std::round(d.x + d.w), std::round(d.y + d.h)});
}

void SdlDrawList::addSampledCopy(SdlTexture& texture, const SDL_Rect& source,
                                 const SDL_Rect& destination, SDL_Color modulation) {
    Command& command = commands_.emplace_back();
    command.kind = Kind::Copy;
    command.texture = RefPtr<SdlTexture>::retain(&texture);
    command.copy.source = source;
    command.copy.destination = {
        static_cast<float>(destination.x), static_cast<float>(destination.y),
        static_cast<float>(destination.w), static_cast<float>(destination.h)};
    command.color = modulation;
    command.blend = SDL_BLENDMODE_BLEND;
    command.sampled = true;
}

void SdlDrawList::addTriangles(SdlTexture& texture, const SDL_Vertex (&vertices)[4]) {
    Command& command = commands_.emplace_back();
    command.kind = Kind::Triangles;
    command.texture = RefPtr<SdlTexture>::retain(&texture);
    command.blend = SDL_BLENDMODE_BLEND;
    std::copy(std::begin(vertices), std::end(vertices), command.vertices);
}

void SdlDrawList::addQuad(SdlTexture& texture, const Vec2 (&corners)[4], const Vec2 (&texels)[4],
                          SDL_Color modulation, bool opaque) {
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
    }
    const SDL_FRect box = onWholePixels({minX, minY, maxX - minX, maxY - minY});
    Command& command = commands_.emplace_back();
    command.kind = Kind::Triangles;
    command.texture = RefPtr<SdlTexture>::retain(&texture);
    command.blend = SDL_BLENDMODE_BLEND;
    const float width = static_cast<float>(texture.width());
    const float height = static_cast<float>(texture.height());
    bool upright = true;
    for (int i = 0; i < 4; ++i) {
        const Vec2& c = corners[i];
        upright = upright && (c.x == minX || c.x == maxX) && (c.y == minY || c.y == maxY);
        const float x = maxX > minX ? box.x + (c.x - minX) / (maxX - minX) * box.w : box.x;
        const float y = maxY > minY ? box.y + (c.y - minY) / (maxY - minY) * box.h : box.y;
        command.vertices[i] =
            SDL_Vertex{{x, y}, modulation, {texels[i].x / width, texels[i].y / height}};
    }
    if (opaque && upright && box.w > 0 && box.h > 0)
        opaque_.push_back(Box{std::round(box.x), std::round(box.y), std::round(box.x + box.w),
                              std::round(box.y + box.h)});
}

void SdlDrawList::addFill(const SDL_FRect& rect, SDL_Color color) {
    Command& command = commands_.emplace_back();
    command.kind = Kind::Fill;
    command.fill = onWholePixels(rect);
    command.color = color;
}

bool SdlDrawList::lastCopyUnblended(const SdlTexture& texture) const {
    if (commands_.empty()) return false;
    const Command& last = commands_.back();
    return last.kind == Kind::Copy && last.texture.get() == &texture &&
           last.blend == SDL_BLENDMODE_NONE;
}

bool SdlDrawList::covers(float width, float height) const {
    if (opaque_.empty()) return false;
    // Most often one background hides the whole target by itself.
    for (const Box& box : opaque_)
        if (box.left <= 0 && box.top <= 0 && box.right >= width && box.bottom >= height)
            return true;
    // Horizontal bands between the boxes' top and bottom edges: each band must be covered
    // from left to right by the boxes that span it.
    edges_.clear();
    edges_.push_back(0);
    edges_.push_back(height);
    for (const Box& box : opaque_) {
        if (box.top > 0 && box.top < height) edges_.push_back(box.top);
        if (box.bottom > 0 && box.bottom < height) edges_.push_back(box.bottom);
    }
    std::sort(edges_.begin(), edges_.end());
    for (size_t i = 0; i + 1 < edges_.size(); ++i) {
        const float top = edges_[i];
        const float bottom = edges_[i + 1];
        if (bottom <= top) continue;
        spans_.clear();
        for (const Box& box : opaque_)
            if (box.top <= top && box.bottom >= bottom) spans_.push_back(box);
        std::sort(spans_.begin(), spans_.end(),
                  [](const Box& a, const Box& b) { return a.left < b.left; });
        float reached = 0;
        for (const Box& span : spans_) {
            if (span.left > reached) break;
            reached = std::max(reached, span.right);
        }
        if (reached < width) return false;
    }
    return true;
}

// SDL's software renderer puts an unscaled copy, mirrored or not, at the whole part of its
// corner and blits it unscaled when the whole part of its size is the source's; the same
// rule here puts every pixel where SDL would.
bool SdlDrawList::copiesDirectly(const Command& command) {
    return command.kind == Kind::Copy &&
           (command.sampled || drawsDirectly(*command.texture, command.copy));
}

bool SdlDrawList::drawsDirectly(const SdlTexture& texture, const SdlQuadCopy& c) {
    return texture.pixels() && c.angle == 0.0 && static_cast<int>(c.destination.w) == c.source.w &&
           static_cast<int>(c.destination.h) == c.source.h && c.source.x >= 0 && c.source.y >= 0 &&
           c.source.x + c.source.w <= texture.width() &&
           c.source.y + c.source.h <= texture.height();
}

// The engine's own blend rounds alike on every processor, where SDL's blitters take paths
// of their own per processor; an opaque copy stays a plain copy of its rows.
void SdlDrawList::copyDirectly(const Command& command, SDL_Surface& target) const {
    const SdlTexture& texture = *command.texture;
    const SDL_Rect& s = command.copy.source;
    const int x = static_cast<int>(command.copy.destination.x);
    const int y = static_cast<int>(command.copy.destination.y);
    const int drawnWidth = command.sampled ? static_cast<int>(command.copy.destination.w) : s.w;
    const int drawnHeight = command.sampled ? static_cast<int>(command.copy.destination.h) : s.h;
    // The part of the destination on the target, as SDL clips a blit.
    const int left = std::max(0, x), right = std::min(target.w, x + drawnWidth);
    const int top = std::max(0, y), bottom = std::min(target.h, y + drawnHeight);
    if (right <= left || bottom <= top) return;
    const bool mirrored = (command.copy.flip & SDL_FLIP_HORIZONTAL) != 0;
    const bool upsideDown = (command.copy.flip & SDL_FLIP_VERTICAL) != 0;
    const int width = right - left;
    const SDL_Color m = command.color;
    const bool plain =
        command.blend == SDL_BLENDMODE_NONE && m.r == 255 && m.g == 255 && m.b == 255;
    // An opaque copy's pixels all have alpha 255, which the blend copies modulated.
    const PixelBlend blend(m.r, m.g, m.b, command.blend == SDL_BLENDMODE_NONE ? 255 : m.a);
    // A sampled copy is upright and unmirrored: its rows are sampled whole, as SDL scales a
    // blended copy before it clips it.
    if (command.sampled) {
        blendSampled(command, blend, {left, top, width, bottom - top}, target);
        return;
    }
    if (!plain && !mirrored) {
        // Rows straight from the picture: one block, its blend set up once, not once a row.
        const ptrdiff_t pitch = upsideDown ? -ptrdiff_t{texture.pitch()} : texture.pitch();
        const int firstRow = s.y + (upsideDown ? s.h - 1 - (top - y) : top - y);
        blend.blendRows({texture.pixels() + static_cast<size_t>(firstRow) * texture.pitch() +
                             static_cast<size_t>(s.x + (left - x)) * 4,
                         pitch,
                         static_cast<uint8_t*>(target.pixels) +
                             static_cast<size_t>(top) * target.pitch +
                             static_cast<size_t>(left) * 4,
                         target.pitch, width, bottom - top});
        return;
    }
    if (mirrored) sourceRow_.resize(static_cast<size_t>(width) * 4);
    for (int row = top; row < bottom; ++row) {
        const int sourceRow = s.y + (upsideDown ? s.h - 1 - (row - y) : row - y);
        const uint8_t* from = texture.pixels() + static_cast<size_t>(sourceRow) * texture.pitch();
        if (mirrored) {
            // Target column c shows source column s.x + s.w - 1 - (c - x).
            const uint8_t* last = from + static_cast<size_t>(s.x + s.w - 1 - (left - x)) * 4;
            for (int i = 0; i < width; ++i)
                std::memcpy(&sourceRow_[static_cast<size_t>(i) * 4], last - i * 4, 4);
            from = sourceRow_.data();
        } else {
            from += static_cast<size_t>(s.x + (left - x)) * 4;
        }
        auto* to = static_cast<uint8_t*>(target.pixels) + static_cast<size_t>(row) * target.pitch +
                   static_cast<size_t>(left) * 4;
        if (plain)
            std::memcpy(to, from, static_cast<size_t>(width) * 4);
        else
            blend.blendRow(from, to, width);
    }
}

// A picture drawn larger shows each source row on several target rows in turn (twice at
// twice the size): such a run is sampled once and blended as one block whose every row
// reads that one sampled row.
void SdlDrawList::blendSampled(const Command& command, const PixelBlend& blend,
                               const SDL_Rect& clip, SDL_Surface& target) const {
    const SdlTexture& texture = *command.texture;
    const SDL_Rect& s = command.copy.source;
    const int x = static_cast<int>(command.copy.destination.x);
    const int y = static_cast<int>(command.copy.destination.y);
    const NearestSampling across(s.w, static_cast<int>(command.copy.destination.w));
    const NearestSampling down(s.h, static_cast<int>(command.copy.destination.h));
    sourceRow_.resize(static_cast<size_t>(clip.w) * 4);
    auto* to = static_cast<uint8_t*>(target.pixels) + static_cast<size_t>(clip.y) * target.pitch +
               static_cast<size_t>(clip.x) * 4;
    const int bottom = clip.y + clip.h;
    for (int row = clip.y; row < bottom;) {
        const int shown = down.sourceOf(row - y);
        int next = row + 1;
        while (next < bottom && down.sourceOf(next - y) == shown) ++next;
        const uint8_t* from = texture.pixels() +
                              static_cast<size_t>(s.y + shown) * texture.pitch() +
                              static_cast<size_t>(s.x) * 4;
        across.sampleRow(from, clip.x - x, clip.w, sourceRow_.data());
        blend.blendRows({sourceRow_.data(), 0, to, target.pitch, clip.w, next - row});
        to += static_cast<ptrdiff_t>(next - row) * target.pitch;
        row = next;
    }
}

// The corners SDL's copy would give: the rectangle before the turn, turned clockwise about
// its centre by a multiple of 90 degrees, each corner showing the source corner that the
// mirroring says.
void SdlDrawList::appendCorners(const Command& command) const {
    const SdlQuadCopy& c = command.copy;
    const SDL_FRect& d = c.destination;
    const float width = static_cast<float>(command.texture->width());
    const float height = static_cast<float>(command.texture->height());
    float u0 = static_cast<float>(c.source.x) / width,
          u1 = static_cast<float>(c.source.x + c.source.w) / width;
    float v0 = static_cast<float>(c.source.y) / height,
          v1 = static_cast<float>(c.source.y + c.source.h) / height;
    if (c.flip & SDL_FLIP_HORIZONTAL) std::swap(u0, u1);
    if (c.flip & SDL_FLIP_VERTICAL) std::swap(v0, v1);
    const float cx = d.x + d.w / 2, cy = d.y + d.h / 2;
    const int quarterTurns = static_cast<int>(std::lround(c.angle / 90.0)) & 3;
    const int first = static_cast<int>(runVertices_.size());
    const float dx[4] = {-d.w / 2, d.w / 2, d.w / 2, -d.w / 2};
    const float dy[4] = {-d.h / 2, -d.h / 2, d.h / 2, d.h / 2};
    const float u[4] = {u0, u1, u1, u0};
    const float v[4] = {v0, v0, v1, v1};
    for (int i = 0; i < 4; ++i) {
        float x = dx[i], y = dy[i];
        for (int turn = 0; turn < quarterTurns; ++turn) {
            const float was = x;
            x = -y;
            y = was;
        }
        runVertices_.push_back(SDL_Vertex{{cx + x, cy + y}, command.color, {u[i], v[i]}});
    }
    for (int i : {0, 1, 2, 0, 2, 3}) runIndices_.push_back(first + i);
}

size_t SdlDrawList::replayRun(SDL_Renderer* renderer, size_t first, SdlDrawStats& stats) const {
    const Command& head = commands_[first];
    runVertices_.clear();
    runIndices_.clear();
    size_t end = first;
    for (; end < commands_.size(); ++end) {
        const Command& command = commands_[end];
        if (command.kind == Kind::Fill || command.texture != head.texture ||
            command.blend != head.blend)
            break;
        if (command.kind == Kind::Copy) {
            appendCorners(command);
            continue;
        }
        const int firstVertex = static_cast<int>(runVertices_.size());
        runVertices_.insert(runVertices_.end(), std::begin(command.vertices),
                            std::end(command.vertices));
        for (int i : {0, 1, 2, 0, 2, 3}) runIndices_.push_back(firstVertex + i);
    }
    // The tints are the vertices' colours: SDL leaves a texture's own modulation out of
    // geometry.
    SDL_Texture* texture = head.texture->handle();
    SDL_SetTextureBlendMode(texture, head.blend);
    SDL_RenderGeometry(renderer, texture, runVertices_.data(),
                       static_cast<int>(runVertices_.size()), runIndices_.data(),
                       static_cast<int>(runIndices_.size()));
    ++stats.drawCalls;
    return end;
}

void SdlDrawList::replay(SDL_Renderer* renderer, SdlDrawStats& stats, SDL_Surface* direct,
                         bool geometry) const {
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    const SdlTexture* previous = nullptr;
    bool queued = true;  // SDL may hold draws it has not yet done on the target (the clear)
    for (size_t i = 0; i < commands_.size();) {
        const Command& command = commands_[i];
        if (command.texture && command.texture.get() != previous) {
            ++stats.textureSwitches;
            previous = command.texture.get();
        }
        if (geometry && command.kind != Kind::Fill) {
            i = replayRun(renderer, i, stats);
            continue;
        }
        ++i;
        ++stats.drawCalls;
        if (direct && copiesDirectly(command)) {
            if (queued) SDL_RenderFlush(renderer);
            queued = false;
            copyDirectly(command, *direct);
            continue;
        }
        queued = true;
        SDL_Texture* texture = command.texture ? command.texture->handle() : nullptr;
        switch (command.kind) {
        case Kind::Copy: {
            const SdlQuadCopy& c = command.copy;
            SDL_SetTextureColorMod(texture, command.color.r, command.color.g, command.color.b);
            SDL_SetTextureAlphaMod(texture, command.color.a);
            SDL_SetTextureBlendMode(texture, command.blend);
            if (c.angle == 0.0 && c.flip == SDL_FLIP_NONE)
                SDL_RenderCopyF(renderer, texture, &c.source, &c.destination);
            else
                SDL_RenderCopyExF(renderer, texture, &c.source, &c.destination, c.angle, nullptr,
                                  c.flip);
            break;
        }
        case Kind::Triangles:
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_RenderGeometry(renderer, texture, command.vertices, 4, kIndices, 6);
            break;
        case Kind::Fill:
            SDL_SetRenderDrawColor(renderer, command.color.r, command.color.g, command.color.b,
                                   command.color.a);
            SDL_RenderFillRectF(renderer, &command.fill);
            break;
        }
    }
}

}  // namespace engine

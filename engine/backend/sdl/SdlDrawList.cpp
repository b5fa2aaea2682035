// Replaying the list is nothing but SDL calls; the colour, alpha and blend state of a copy
// is set right before it, because several commands may share one texture.
#include "engine/backend/sdl/SdlDrawList.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Records a frame's drawing as commands and replays them later in the order they were added.
// Beside the commands, addCopy keeps a box for each upright opaque copy on whole pixels, and
// covers() uses these boxes to tell whether the copies alone fill the target. clear() must empty
// both lists together, or covers() would answer for copies no longer recorded.
constexpr size_t kTypicalCommands = 256;
constexpr float kWhole = 0.001f;

// Absorbs float rounding: 59.9996 counts as whole, 59.5 does not.
bool isWhole(float v) { return std::fabs(v - std::round(v)) <= kWhole; }

}  // namespace

SdlDrawList::SdlDrawList() {
    commands_.reserve(kTypicalCommands);
    opaque_.reserve(kTypicalCommands);
    // Each box can add two edges, its top and its bottom.
    edges_.reserve(2 * kTypicalCommands);
    spans_.reserve(kTypicalCommands);
}

void SdlDrawList::clear() {
    // Dropping the commands also releases their texture references, while the vectors keep their
    // capacity for the next recording.
    commands_.clear();
    opaque_.clear();
}

void SdlDrawList::addCopy(SdlTexture& texture, const SdlQuadCopy& copy, SDL_Color modulation, bool opaque) {
    Command& command = commands_.emplace_back();
    command.kind = Kind::Copy;
    // The reference keeps the texture alive until the list is cleared, even if its other owners
    // let go before the replay.
    command.texture = RefPtr<SdlTexture>::retain(&texture);
    command.copy = copy;
    command.color = modulation;
    command.blend = opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    const SDL_FRect& d = copy.destination;
    // A turned copy's rectangle is the one before the turn; only upright ones count as cover.
    if (opaque && copy.angle == 0.0 && isWhole(d.x) && isWhole(d.y) && isWhole(d.w) && isWhole(d.h))
        opaque_.push_back(Box{std::round(d.x), std::round(d.y), std::round(d.x + d.w), std::round(d.y + d.h)});
}

void SdlDrawList::addTriangles(SdlTexture& texture, const SDL_Vertex (&vertices)[4]) {
    Command& command = commands_.emplace_back();
    command.kind = Kind::Triangles;
    command.texture = RefPtr<SdlTexture>::retain(&texture);
    std::copy(std::begin(vertices), std::end(vertices), command.vertices);
}

void SdlDrawList::addFill(const SDL_FRect& rect, SDL_Color color) {
    Command& command = commands_.emplace_back();
    command.kind = Kind::Fill;
    command.fill = rect;
    command.color = color;
}

bool SdlDrawList::lastCopyUnblended(const SdlTexture& texture) const {
    if (commands_.empty()) return false;
    const Command& last = commands_.back();
    return last.kind == Kind::Copy && last.texture.get() == &texture && last.blend == SDL_BLENDMODE_NONE;
}

// May answer false for a covered target, since fills, triangles and turned copies are not counted,
// but a true answer rests on opaque boxes alone.
bool SdlDrawList::covers(float width, float height) const {
    if (opaque_.empty()) return false;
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
        // Equal edges, as from boxes side by side, leave a band of no height.
        if (bottom <= top) continue;
        spans_.clear();
        for (const Box& box : opaque_)
            if (box.top <= top && box.bottom >= bottom) spans_.push_back(box);
        std::sort(spans_.begin(), spans_.end(), [](const Box& a, const Box& b) { return a.left < b.left; });
        // For a width of 100, boxes 0 to 60 and 50 to 100 move this to 60, then 100, and the band
        // is covered; were the second to start at 61, the loop would stop at 60 and the answer be
        // false.
        float reached = 0;
        for (const Box& span : spans_) {
            if (span.left > reached) break;
            reached = std::max(reached, span.right);
        }
        if (reached < width) return false;
    }
    return true;
}

void SdlDrawList::replay(SDL_Renderer* renderer, SdlDrawStats& stats) const {
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    const SdlTexture* previous = nullptr;
    for (const Command& command : commands_) {
        ++stats.drawCalls;
        // Fills leave the previous texture as it is, so texture A, a fill and A again count as one
        // switch.
        if (command.texture && command.texture.get() != previous) {
            ++stats.textureSwitches;
            previous = command.texture.get();
        }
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
                SDL_RenderCopyExF(renderer, texture, &c.source, &c.destination, c.angle, nullptr, c.flip);
            break;
        }
        case Kind::Triangles:
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            // The two triangles share the diagonal from corner 0 to corner 2, so the four vertices
            // must run around the quad's outline.
            SDL_RenderGeometry(renderer, texture, command.vertices, 4, kIndices, 6);
            break;
        case Kind::Fill:
            SDL_SetRenderDrawColor(renderer, command.color.r, command.color.g, command.color.b, command.color.a);
            SDL_RenderFillRectF(renderer, &command.fill);
            break;
        }
    }
}

}  // namespace engine

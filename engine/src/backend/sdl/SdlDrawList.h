// One frame's drawing, held until the frame ends. Knowing the whole frame before it is
// drawn lets the renderer leave out the clear when opaque copies cover the target, and lets
// a window's finished frame be drawn again off screen when someone wants its pixels.
#pragma once

#include <vector>

#include "backend/sdl/SdlQuadCopy.h"
#include "backend/sdl/SdlTexture.h"
#include "engine/base/Ref.h"

namespace engine {

class PixelBlend;

// What drawing a frame asked of SDL; the figures of a steady frame are the renderer's cost.
struct SdlDrawStats {
    int drawCalls = 0;        // copies, triangle pairs, fills and clears
    int textureSwitches = 0;  // a draw whose texture differs from the previous draw's
    int targetSwitches = 0;   // SDL_SetRenderTarget calls that changed the target
    int readBacks = 0;        // SDL_RenderReadPixels calls
};

class SdlDrawList {
public:
    SdlDrawList();

    void clear();  // keeps its storage, so a steady frame allocates nothing
    // Target pixels per design point. Every copy and fill lands on whole target pixels: its
    // corner and its size each cut to their whole part, as SDL's software renderer places
    // them, so that an accelerated renderer, which would place them by pixel centres,
    // covers the very same pixels.
    void setPixelScale(float x, float y) {
        pixelScaleX_ = x;
        pixelScaleY_ = y;
    }
    void addCopy(SdlTexture& texture, const SdlQuadCopy& copy, SDL_Color modulation, bool opaque);
    // The pixels `source` of `texture` (which must be readable) blended at `destination`'s
    // whole size, sampled as SDL's blitter samples, by replay() into a picture in memory.
    void addSampledCopy(SdlTexture& texture, const SDL_Rect& source, const SDL_Rect& destination,
                        SDL_Color modulation);
    void addTriangles(SdlTexture& texture, const SDL_Vertex (&vertices)[4]);
    // For a renderer on a GPU: any quad as its two triangles, `corners` on the target (y
    // down) put on whole pixels as a copy's rectangle is, blended (a GPU blends an opaque
    // texel to itself at no cost to the CPU, and one blend mode keeps the runs of a texture
    // whole); `opaque` says whether it hides what lies behind.
    void addQuad(SdlTexture& texture, const Vec2 (&corners)[4], const Vec2 (&texels)[4],
                 SDL_Color modulation, bool opaque);
    void addFill(const SDL_FRect& rect, SDL_Color color);
    bool empty() const { return commands_.empty(); }
    // True when the last command is a copy from `texture` without blending.
    bool lastCopyUnblended(const SdlTexture& texture) const;

    // Whether replay() copies this copy of `texture` itself, when its target is a picture in
    // memory: unturned, at its own size, from pixels it can read.
    static bool drawsDirectly(const SdlTexture& texture, const SdlQuadCopy& copy);

    // True when the opaque, upright, whole-pixel copies together cover 0..width x 0..height.
    bool covers(float width, float height) const;
    // Issues every command in order on the renderer's current target. When that target is
    // `direct`, a picture in memory drawn unscaled, the unturned unscaled copies of pictures
    // whose pixels are readable are copied or blended straight into it (mirrored too), the
    // rest by SDL. With `geometry` (a renderer that draws on a GPU), each run of copies from
    // one texture with one blend mode goes to SDL as one geometry call, its tints in the
    // vertices, where one copy call each with its texture state would cost the CPU several
    // times as much.
    void replay(SDL_Renderer* renderer, SdlDrawStats& stats, SDL_Surface* direct = nullptr,
                bool geometry = false) const;

private:
    enum class Kind { Copy, Triangles, Fill };
    struct Command {
        Kind kind;
        RefPtr<SdlTexture> texture;  // keeps label pictures alive until the frame is redrawn
        SdlQuadCopy copy;
        SDL_Color color;
        SDL_BlendMode blend;
        bool sampled = false;  // drawn at another size by the engine itself
        SDL_Vertex vertices[4];
        SDL_FRect fill;
    };
    struct Box {
        float left, top, right, bottom;
    };

    static bool copiesDirectly(const Command& command);
    // The copies and quads from `first` on that share its texture and blend mode, as one
    // geometry call; returns the index after the last of them.
    size_t replayRun(SDL_Renderer* renderer, size_t first, SdlDrawStats& stats) const;
    void appendCorners(const Command& command) const;
    SDL_FRect onWholePixels(const SDL_FRect& rect) const;
    void copyDirectly(const Command& command, SDL_Surface& target) const;
    // A sampled copy's rows within `clip` (the target's part that it covers), blended with
    // `blend`.
    void blendSampled(const Command& command, const PixelBlend& blend, const SDL_Rect& clip,
                      SDL_Surface& target) const;

    float pixelScaleX_ = 1;
    float pixelScaleY_ = 1;
    std::vector<Command> commands_;
    std::vector<Box> opaque_;
    mutable std::vector<float> edges_;  // scratch for covers()
    mutable std::vector<Box> spans_;
    mutable std::vector<uint8_t> sourceRow_;       // scratch for a mirrored or sampled row
    mutable std::vector<SDL_Vertex> runVertices_;  // scratch for a run's geometry
    mutable std::vector<int> runIndices_;
};

}  // namespace engine

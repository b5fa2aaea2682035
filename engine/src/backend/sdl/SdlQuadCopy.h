// Recognises a quad that is an upright rectangle on the target showing an upright texture
// rectangle, turned by a multiple of 90 degrees and perhaps mirrored, and turns it into the
// parameters of one SDL_RenderCopyExF. Sprites, sheet frames (rotated ones too) and labels
// all draw such quads.
#pragma once

#include <optional>

#include <SDL2/SDL.h>

#include "engine/base/Geometry.h"

namespace engine {

struct SdlQuadCopy {
    SDL_Rect source;
    SDL_FRect destination;  // before the turn, which is about its centre
    double angle = 0;       // clockwise, in degrees
    SDL_RendererFlip flip = SDL_FLIP_NONE;

    // `target` are the corners on the target (y down), `texels` their texture pixels.
    static std::optional<SdlQuadCopy> match(const Vec2 (&target)[4], const Vec2 (&texels)[4]);
};

}  // namespace engine

// A software target's pixels read back row by row into a picture, for the replays whose
// frames are compared with the engine's.
#pragma once

#include <SDL2/SDL.h>

#include <string>

#include "engine/render/Image.h"

namespace varnok_bench {

// The surface must hold four bytes a pixel in the order the picture expects.
engine::Image surfacePixels(const SDL_Surface& surface, const std::string& name);

}  // namespace varnok_bench

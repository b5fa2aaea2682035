// The accelerated path's yardstick: a careful plain SDL2 program drawing a recorded frame's
// quads, in the same order and from the same pictures, with SDL's OpenGL renderer on the
// engine's own window, with nothing of the engine's renderer between it and SDL. Careful as
// a good program on a GPU is: everything that can be worked out before a frame is (where
// each vertex lands, on whole pixels as the engine puts them; which quads hide what lies
// behind; which lie off screen; whether the opaque ones cover the window), text rasterised
// once in its final colour, the tint carried by the vertices, and a frame is one geometry
// call for each run of quads that share a texture and a blend mode, with the blend mode set
// only when it changes.
#pragma once

#include <SDL2/SDL.h>

#include <map>
#include <utility>
#include <vector>

#include "QuadRecorder.h"
#include "backend/sdl/SdlHandles.h"
#include "engine/render/Image.h"

namespace varnok_bench {

class CarefulGlReplay {
public:
    // Makes its textures in `renderer` (the window's, drawing at 1:1). Throws
    // std::runtime_error when a quad's texture cannot be rebuilt. Needs SDL_ttf started.
    CarefulGlReplay(const QuadRecorder& recorder, SDL_Renderer* renderer, engine::Size designSize);

    void drawFrame();
    // The frame drawn once more into a picture of the design size, for the comparison.
    engine::Image pixels();
    size_t runCount() const { return runs_.size(); }

private:
    struct Run {
        SDL_Texture* texture;
        SDL_BlendMode blend;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };
    using Key = std::pair<const engine::Texture*, uint32_t>;  // text is one texture per colour

    SDL_Texture* textureFor(const QuadRecorder& recorder, const RecordedQuad& quad,
                            SDL_Color& vertexColour);
    void add(const QuadRecorder& recorder, const RecordedQuad& recorded);
    void draw();

    SDL_Renderer* renderer_;
    int width_;
    int height_;
    bool clears_ = true;
    std::vector<uint8_t> cover_;  // one byte a target pixel: hidden by an opaque quad
    std::map<Key, engine::SdlPtr<SDL_Texture>> textures_;
    std::map<SDL_Texture*, SDL_BlendMode> blends_;
    std::vector<Run> runs_;
};

}  // namespace varnok_bench

// The naive replay, timed beside figure 3 for information: a plain SDL program that draws a
// recorded frame's quads, in the same order and from the same pictures, onto the same kind
// of software target as the engine's headless renderer, with nothing between it and SDL
// and none of the care of CarefulSdlReplay.
#pragma once

#include <SDL2/SDL.h>

#include <map>
#include <vector>

#include "QuadRecorder.h"
#include "backend/sdl/SdlHandles.h"
#include "engine/render/Image.h"

namespace varnok_bench {

class RawSdlReplay {
public:
    // Builds its own target, renderer and textures. Throws std::runtime_error when a quad's
    // texture cannot be rebuilt. Needs SDL and SDL_ttf started (the engine must live).
    RawSdlReplay(const QuadRecorder& recorder, engine::Size designSize);

    void drawFrame();
    engine::Image pixels() const;
    size_t quadCount() const { return draws_.size(); }

private:
    struct Draw {
        SDL_Texture* texture;
        SDL_Color tint;
        bool copy;  // else two triangles
        bool turned;
        SDL_Rect source;
        SDL_FRect destination;
        double angle;
        SDL_RendererFlip flip;
        SDL_Vertex vertices[4];
    };

    SDL_Texture* textureFor(const QuadRecorder& recorder, const engine::Texture& texture);
    engine::SdlPtr<SDL_Texture> fromImage(const engine::Image& image);
    engine::SdlPtr<SDL_Texture> fromText(const TextureSource& source);
    Draw plan(SDL_Texture* texture, const RecordedQuad& recorded,
              const TextureSource* source) const;

    float height_;
    // In this order: the textures go before their renderer, the renderer before its target.
    engine::SdlPtr<SDL_Surface> surface_;
    engine::SdlPtr<SDL_Renderer> renderer_;
    std::map<const engine::Texture*, engine::SdlPtr<SDL_Texture>> textures_;
    std::vector<Draw> draws_;
};

}  // namespace varnok_bench

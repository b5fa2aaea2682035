// Figure 3's yardstick: a careful plain SDL2 program drawing a recorded frame's quads, in
// the same order and from the same pictures, onto the same kind of software target as the
// engine's headless renderer, with nothing of the engine's renderer between it and SDL.
// Careful as a good SDL program is: opaque pictures copied without blending, text
// rasterised once in its final colour and in the target's format, no clear when opaque
// copies cover the target, nothing drawn off screen, texture state set only when it changes,
// and a picture blended at another size than its own scaled once, ahead, into a picture of
// that size (SDL's scaled blend costs about ten times its unscaled one a pixel).
#pragma once

#include <SDL2/SDL.h>

#include <map>
#include <utility>
#include <vector>

#include "QuadRecorder.h"
#include "backend/sdl/SdlHandles.h"
#include "engine/render/Image.h"

namespace varnok_bench {

class CarefulSdlReplay {
public:
    // Builds its own target, renderer and textures. Throws std::runtime_error when a quad's
    // texture cannot be rebuilt. Needs SDL and SDL_ttf started (the engine must live).
    CarefulSdlReplay(const QuadRecorder& recorder, engine::Size designSize);
    // Another recorded frame, drawn from the same pictures (made once for all frames).
    void addFrame(const QuadRecorder& recorder);

    void drawFrame(size_t frame = 0);
    size_t frameCount() const { return frames_.size(); }
    // What the last frame drawn shows.
    engine::Image pixels() const;
    size_t drawCount() const { return frames_.front().draws.size(); }
    bool clears() const { return frames_.front().clears; }

private:
    enum class Kind { Copy, TurnedCopy, Triangles };
    struct State {
        SDL_Color modulation{255, 255, 255, 255};
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    };
    struct Draw {
        Kind kind;
        SDL_Texture* texture;
        size_t state;  // index into states_
        State wanted;
        SDL_Rect source;
        SDL_FRect destination;
        double angle;
        SDL_RendererFlip flip;
        SDL_Vertex vertices[4];
    };
    struct Made {
        engine::SdlPtr<SDL_Texture> texture;
        size_t state;
    };
    using Key = std::pair<const engine::Texture*, uint32_t>;  // text is one texture per colour

    const Made& textureFor(const QuadRecorder& recorder, const RecordedQuad& quad,
                           SDL_Color& modulation);
    engine::SdlPtr<SDL_Texture> fromImage(const engine::Image& image);
    engine::SdlPtr<SDL_Texture> fromText(const TextureSource& source, SDL_Color colour);
    // `source` of `texture` scaled to width x height, unblended, into a picture of its own.
    SDL_Texture* scaledOnce(SDL_Texture* texture, const SDL_Rect& source, int width, int height,
                            size_t& state);
    void plan(const QuadRecorder& recorder, const RecordedQuad& recorded);
    void markCover(const SDL_FRect& destination);
    bool covered() const;
    struct Frame {
        std::vector<Draw> draws;
        bool clears = true;
    };
    void apply(const Draw& draw);

    int width_;
    int height_;
    std::vector<uint8_t> cover_;  // one byte a target pixel: hidden by an opaque copy
    // In this order: the textures go before their renderer, the renderer before its target.
    engine::SdlPtr<SDL_Surface> surface_;
    engine::SdlPtr<SDL_Renderer> renderer_;
    std::map<Key, Made> textures_;
    std::vector<State> states_;
    std::vector<engine::SdlPtr<SDL_Texture>>
        scaled_;  // pictures scaled once; they go before renderer_
    std::vector<Frame> frames_;
};

}  // namespace varnok_bench

// A picture held by the SDL renderer.
#include "engine/base/InternalHeader.h"
#ifndef VARNOK_ENGINE_BACKEND_SDL_SDLTEXTURE_H
#define VARNOK_ENGINE_BACKEND_SDL_SDLTEXTURE_H

#include <memory>
#include <string>

#include "engine/backend/sdl/SdlHandles.h"
#include "engine/render/Texture.h"

namespace engine {

class SdlTexture : public Texture {
public:
    // `rendererAlive` expires with the renderer, which frees its textures itself: a texture
    // that outlives it (a test holding one past the engine) must not free it again.
    SdlTexture(SdlPtr<SDL_Texture> texture, int width, int height, std::string name,
               std::weak_ptr<const bool> rendererAlive, OpacityMask opacity = {});
    ~SdlTexture() override;

    SDL_Texture* handle() const { return texture_.get(); }

private:
    SdlPtr<SDL_Texture> texture_;
    std::weak_ptr<const bool> rendererAlive_;
};

}  // namespace engine

#endif  // VARNOK_ENGINE_BACKEND_SDL_SDLTEXTURE_H

// A picture held by the SDL renderer.
#include "backend/sdl/SdlTexture.h"

namespace engine {

// Ties an SDL texture to its renderer's lifetime: the destructor frees the handle while the
// renderer's token lives and merely lets go of it afterwards.
SdlTexture::SdlTexture(SdlPtr<SDL_Texture> texture, int width, int height, std::string name,
                       std::weak_ptr<const bool> rendererAlive, OpacityMask opacity)
    : Texture(width, height, std::move(name), std::move(opacity)), texture_(std::move(texture)),
      rendererAlive_(std::move(rendererAlive)) {}

SdlTexture::~SdlTexture() {
    if (rendererAlive_.expired()) (void)texture_.release();
}

}  // namespace engine

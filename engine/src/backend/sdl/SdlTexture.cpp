// A picture held by the SDL renderer.
#include "backend/sdl/SdlTexture.h"

#include <cstring>

namespace engine {

SdlTexture::SdlTexture(SdlPtr<SDL_Texture> texture, int width, int height, std::string name,
                       std::weak_ptr<const bool> rendererAlive, OpacityMask opacity)
    : Texture(width, height, std::move(name), std::move(opacity)),
      texture_(std::move(texture)),
      rendererAlive_(std::move(rendererAlive)) {}

// The base is built before any member, so the size and source are read before the Image is moved
// into pending_.
SdlTexture::SdlTexture(Image pending, std::weak_ptr<const bool> rendererAlive)
    : Texture(pending.width, pending.height, pending.source),
      rendererAlive_(std::move(rendererAlive)),
      pending_(std::make_unique<Image>(std::move(pending))) {}

SdlTexture::~SdlTexture() {
    // release() gives up the pointer without running its deleter; while the renderer lives,
    // texture_'s own destructor frees the texture.
    if (rendererAlive_.expired()) (void)texture_.release();
}

SdlPtr<SDL_Texture> SdlTexture::createReadable(SDL_Renderer* renderer, int width, int height,
                                               const void* rows, int pitch, const uint8_t** pixels,
                                               int* pixelPitch) {
    SdlPtr<SDL_Texture> texture(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                                  SDL_TEXTUREACCESS_STREAMING, width, height));
    void* locked = nullptr;
    int lockedPitch = 0;
    // A null texture is caught before the lock is tried. If the lock fails, the returning SdlPtr
    // frees the texture, and the caller's `pixels` and `pixelPitch` stay unwritten.
    if (!texture || SDL_LockTexture(texture.get(), nullptr, &locked, &lockedPitch) != 0)
        return nullptr;
    const auto* from = static_cast<const uint8_t*>(rows);
    auto* to = static_cast<uint8_t*>(locked);
    // Rows are copied one at a time because the two pitches may differ: at width 3 each row is 12
    // bytes, yet with a locked pitch of 16 row 2 starts at byte 32.
    for (int y = 0; y < height; ++y)
        std::memcpy(to + static_cast<size_t>(y) * lockedPitch,
                    from + static_cast<size_t>(y) * pitch, static_cast<size_t>(width) * 4);
    // The software renderer's unlock leaves the pixels where they were locked; they move
    // only when the texture goes.
    SDL_UnlockTexture(texture.get());
    *pixels = static_cast<const uint8_t*>(locked);
    *pixelPitch = lockedPitch;
    return texture;
}

}  // namespace engine

// A picture held by the SDL renderer; with the software renderer, its pixels readable in
// place, so the engine can blend them itself.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "backend/sdl/SdlHandles.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace engine {

class SdlTexture : public Texture {
public:
    // `rendererAlive` expires with the renderer, which frees its textures itself: a texture
    // that outlives it (a test holding one past the engine) must not free it again.
    SdlTexture(SdlPtr<SDL_Texture> texture, int width, int height, std::string name,
               std::weak_ptr<const bool> rendererAlive, OpacityMask opacity = {});
    ~SdlTexture() override;

    // An RGBA32 texture filled from `rows` (RGBA32, `pitch` bytes a row) whose pixels stay
    // readable: SDL's software renderer locks a streaming texture in place, on its own
    // pixels. Null when SDL cannot make one; the caller then makes a texture the usual way.
    static SdlPtr<SDL_Texture> createReadable(SDL_Renderer* renderer, int width, int height,
                                              const void* rows, int pitch, const uint8_t** pixels,
                                              int* pixelPitch);
    void setReadablePixels(const uint8_t* pixels, int pitch) {
        pixels_ = pixels;
        pitch_ = pitch;
    }

    // A texture whose pixels are still to be uploaded: no handle until the renderer gives
    // it one from `pending`, or keeps the pixels as they are.
    SdlTexture(Image pending, std::weak_ptr<const bool> rendererAlive);
    bool isPending() const { return pending_ != nullptr; }
    std::unique_ptr<Image> takePending() { return std::move(pending_); }
    void adopt(SdlPtr<SDL_Texture> texture) { texture_ = std::move(texture); }
    // Keeps the decoded pixels themselves as the readable ones, with no SDL texture until
    // SDL has to draw the picture itself (see SdlRenderer::needsHandle).
    void keepPixels(std::vector<uint8_t> rgba) {
        own_ = std::move(rgba);
        setReadablePixels(own_.data(), width() * 4);
    }
    // Once SDL holds its own copy (readable or not), the kept pixels go.
    void dropKeptPixels() { std::vector<uint8_t>().swap(own_); }

    SDL_Texture* handle() const { return texture_.get(); }
    // RGBA32 pixels, row after row `pitch()` bytes apart, or null when SDL keeps them hidden.
    const uint8_t* pixels() const { return pixels_; }
    int pitch() const { return pitch_; }

private:
    SdlPtr<SDL_Texture> texture_;
    std::weak_ptr<const bool> rendererAlive_;
    const uint8_t* pixels_ = nullptr;
    int pitch_ = 0;
    std::unique_ptr<Image> pending_;
    std::vector<uint8_t> own_;
};

}  // namespace engine

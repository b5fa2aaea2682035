// PNG (and whatever else SDL_image reads) into straight-alpha RGBA8 pictures. Called from
// the loader thread and the main thread alike.
#pragma once

#include <mutex>

#include "engine/render/Renderer.h"

namespace engine {

class SdlImageDecoder : public ImageDecoder {
public:
    Image decode(const std::string& path) override;
    Image decodeWithOpacity(const std::string& path, OpacityMask& opacity) override;
    bool writePng(const Image& image, const std::string& path, std::string& error) override;
    // SDL frees its per-thread state only for threads it started itself.
    void releaseThreadState() override;

private:
    // SDL_image's way, for every picture the PNG reader of our sheets does not take.
    static Image decodeInGeneral(const std::string& bytes, const std::string& path);

    // SDL_image keeps unguarded library state that its loaders touch on every call.
    std::mutex mutex_;
};

}  // namespace engine

// The game's pictures, read through SDL's file streams (out of the package on a phone), as
// straight-alpha RGBA8; PNG alone, decoded the same way on every build. Called from the
// loader thread and the main thread alike: it keeps no state of its own.
#pragma once

#include "engine/render/Renderer.h"

namespace engine {

class SdlImageDecoder : public ImageDecoder {
public:
    Image decode(const std::string& path) override;
    Image decodeWithOpacity(const std::string& path, OpacityMask& opacity) override;
    bool writePng(const Image& image, const std::string& path, std::string& error) override;
    // SDL frees its per-thread state only for threads it started itself.
    void releaseThreadState() override;
};

}  // namespace engine

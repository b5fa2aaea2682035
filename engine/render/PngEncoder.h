// RGBA pictures to PNG bytes in memory, tuned for screenshots and picture series: speed
// over size (low compression level, no row filters), since these are written often and
// read back rarely.
#include "engine/base/InternalHeader.h"
#ifndef VARNOK_ENGINE_RENDER_PNGENCODER_H
#define VARNOK_ENGINE_RENDER_PNGENCODER_H

#include <string>

#include "engine/render/Image.h"

namespace engine {

class PngEncoder {
public:
    // False with `error` set when the picture is empty, does not match its size or cannot
    // be encoded; `png` then holds nothing.
    static bool encode(const Image& image, std::string& png, std::string& error);
};

}  // namespace engine

#endif  // VARNOK_ENGINE_RENDER_PNGENCODER_H

// Pictures from PNG bytes into straight-alpha RGBA8, row by row, with their opacity learnt
// from each row while it is still in the cache: one pass over the pixels and one buffer. The
// one decoder of every build, so a picture gives the same bytes on every processor.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/render/Image.h"
#include "engine/render/OpacityMask.h"

namespace engine {

class PngDecoder {
public:
    // Decodes any PNG (every colour type and bit depth, interlaced or not) into `image` and
    // `opacity`. The picture's size is judged from its header before a pixel is decoded,
    // every chunk's CRC is checked before the pixels are inflated, and the pixel stream is
    // inflated only as far as the last row needs, whatever follows it. False, with both left
    // empty and the reason in `error`, for anything that is not a usable PNG.
    static bool decode(const uint8_t* bytes, size_t size, Image& image, OpacityMask& opacity,
                       std::string& error);

    // What kind of picture `bytes` begin like ("a JPEG", "a BMP", ...), for the error that
    // refuses a picture that is not a PNG; empty when they begin like no picture we know.
    static std::string kindOf(const uint8_t* bytes, size_t size);
};

}  // namespace engine

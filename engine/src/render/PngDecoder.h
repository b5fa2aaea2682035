// Sheet pictures straight from PNG bytes into RGBA8, row by row, with their opacity learnt
// from each row while it is still in the cache: one pass over the pixels and one buffer,
// where a general decoder decodes into a picture of its own that is then copied and read
// again.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/render/Image.h"
#include "engine/render/OpacityMask.h"

namespace engine {

class PngDecoder {
public:
    // Decodes an 8-bit RGBA PNG (the kind every sheet is) into `image` and `opacity`; its
    // bytes need no conversion, so they come out as any PNG decoder gives them. False, with
    // both left empty, for any other kind of picture and for a damaged one: the caller then
    // decodes it the general way, which converts it or names the fault.
    static bool decodeRgba8(const uint8_t* bytes, size_t size, Image& image, OpacityMask& opacity);
};

}  // namespace engine

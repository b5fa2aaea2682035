// For builds that carry no libpng (the phone's, which builds only the SDL libraries): the
// sheets' one-pass decode is not there, so every picture goes SDL_image's way, which gives
// the same pixels and learns the opacity after.
#include "render/PngDecoder.h"

namespace engine {

bool PngDecoder::decodeRgba8(const uint8_t*, size_t, Image&, OpacityMask&) { return false; }

}  // namespace engine

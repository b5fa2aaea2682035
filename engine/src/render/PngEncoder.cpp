// PNG encoding through libpng's simplified writer, in its fast mode.
#include "render/PngEncoder.h"

#include <png.h>

#include <cstring>

namespace engine {

bool PngEncoder::encode(const Image& image, std::string& png, std::string& error) {
    png.clear();
    if (!hasItsPixels(image, error)) return false;
    png_image header;
    std::memset(&header, 0, sizeof header);
    header.version = PNG_IMAGE_VERSION;
    header.width = static_cast<png_uint_32>(image.width);
    header.height = static_cast<png_uint_32>(image.height);
    header.format = PNG_FORMAT_RGBA;
    header.flags = PNG_IMAGE_FLAG_FAST;
    // The worst case is known up front, so the picture is encoded once, into one buffer.
    png.resize(PNG_IMAGE_PNG_SIZE_MAX(header));
    png_alloc_size_t size = png.size();
    const bool ok =
        png_image_write_to_memory(&header, png.data(), &size, 0, image.rgba.data(),
                                  static_cast<png_int_32>(image.width * 4), nullptr) != 0;
    if (!ok) {
        error = std::string("cannot encode the PNG: ") + header.message;
        png.clear();
        png_image_free(&header);
        return false;
    }
    png.resize(size);
    return true;
}

}  // namespace engine

// RGBA pictures to PNG bytes in memory, tuned for screenshots and picture series: speed
// over size (low compression level, no row filters), since these are written often and
// read back rarely.
#pragma once

#include <string>

#include "engine/render/Image.h"

namespace engine {

class PngEncoder {
public:
    // False with `error` set when the picture is empty, does not match its size or cannot
    // be encoded; `png` then holds nothing.
    static bool encode(const Image& image, std::string& png, std::string& error);

private:
    // False with `error` set when the picture is empty or its pixels do not fill its size:
    // checked before libpng is given anything.
    static bool hasItsPixels(const Image& image, std::string& error) {
        const size_t expected = static_cast<size_t>(image.width > 0 ? image.width : 0) *
                                static_cast<size_t>(image.height > 0 ? image.height : 0) * 4;
        if (image.width > 0 && image.height > 0 && image.rgba.size() == expected) return true;
        error = "the picture is empty or its pixel data does not fit " +
                std::to_string(image.width) + "x" + std::to_string(image.height);
        return false;
    }
};

}  // namespace engine

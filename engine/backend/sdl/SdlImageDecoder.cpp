// Picture files to RGBA8 and back, through SDL_image.
#include "engine/backend/sdl/SdlImageDecoder.h"

#include <SDL2/SDL_image.h>

#include <cstring>

#include "engine/backend/sdl/SdlHandles.h"
#include "engine/base/Log.h"
#include "engine/base/ResourceError.h"

namespace engine {

namespace {

// Loads picture files into tightly packed RGBA8 images and writes such images out as PNG. Decoding
// goes from file to SDL surface, through a conversion if the format differs, and then into an
// Image that owns its pixels, so no surface outlives the call. Both directions take the same
// mutex; decode throws on failure while savePng logs and returns false.
constexpr const char* kAskedBy = "image decoder";

// Expects a surface of four bytes per pixel whose pixels are already accessible, so decode
// converts and locks first.
Image copyPixels(const SDL_Surface& surface, const std::string& path) {
    Image image{surface.w, surface.h, std::vector<uint8_t>(static_cast<size_t>(surface.w) * surface.h * 4), path};
    const auto* source = static_cast<const uint8_t*>(surface.pixels);
    const size_t rowBytes = static_cast<size_t>(surface.w) * 4;
    // Rows are copied one by one because the pitch may include padding: at width 3 a row holds 12
    // bytes, yet the next may start 16 bytes on.
    for (int row = 0; row < surface.h; ++row)
        std::memcpy(&image.rgba[row * rowBytes], source + static_cast<size_t>(row) * surface.pitch, rowBytes);
    return image;
}

}  // namespace

Image SdlImageDecoder::decode(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    SdlPtr<SDL_Surface> loaded(IMG_Load(path.c_str()));
    if (!loaded) throw ResourceError(path, kAskedBy, std::string("cannot decode: ") + IMG_GetError());
    // Our sheets decode straight to RGBA; converting those anyway would cost a full pass and
    // a second copy of the biggest pictures at start-up.
    SdlPtr<SDL_Surface> converted;
    SDL_Surface* rgba = loaded.get();
    if (rgba->format->format != SDL_PIXELFORMAT_RGBA32) {
        converted.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
        if (!converted) throw ResourceError(path, kAskedBy, std::string("cannot convert to RGBA: ") + SDL_GetError());
        rgba = converted.get();
    }
    // Some surfaces, such as RLE-encoded ones, have valid `pixels` only between lock and unlock.
    if (SDL_MUSTLOCK(rgba)) SDL_LockSurface(rgba);
    Image image = copyPixels(*rgba, path);
    if (SDL_MUSTLOCK(rgba)) SDL_UnlockSurface(rgba);
    return image;
}

bool SdlImageDecoder::savePng(const Image& image, const std::string& path) {
    const size_t expected = static_cast<size_t>(image.width > 0 ? image.width : 0) *
                            static_cast<size_t>(image.height > 0 ? image.height : 0) * 4;
    // SDL gets a bare pointer and a pitch, so the buffer size is checked here: 10x10 needs exactly
    // 400 bytes.
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != expected) {
        logError("cannot save %s: the picture is empty or its pixel data does not fit %dx%d", path.c_str(),
                 image.width, image.height);
        return false;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // SDL only reads through this pointer while saving.
    void* pixels = const_cast<uint8_t*>(image.rgba.data());
    SdlPtr<SDL_Surface> surface(SDL_CreateRGBSurfaceWithFormatFrom(pixels, image.width, image.height, 32,
                                                                   image.width * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface || IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        logError("cannot save %s: %s", path.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

// Frees SDL's thread-local data for the calling thread only, so it has to run on the thread that
// is finishing.
void SdlImageDecoder::releaseThreadState() { SDL_TLSCleanup(); }

}  // namespace engine

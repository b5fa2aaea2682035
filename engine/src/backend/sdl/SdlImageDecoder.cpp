// Picture files to RGBA8 and back, through SDL_image.
#include "backend/sdl/SdlImageDecoder.h"

#include <SDL2/SDL_image.h>

#include <cstring>
#include <stdexcept>

#include "backend/AssetStream.h"
#include "backend/sdl/SdlHandles.h"
#include "cache/AssetLimits.h"
#include "engine/base/Log.h"
#include "engine/base/ResourceError.h"
#include "engine/store/AtomicFile.h"
#include "render/PngDecoder.h"
#include "render/PngEncoder.h"

namespace engine {

namespace {

constexpr const char* kAskedBy = "image decoder";

Image copyPixels(const SDL_Surface& surface, const std::string& path) {
    Image image{surface.w, surface.h,
                std::vector<uint8_t>(static_cast<size_t>(surface.w) * surface.h * 4), path};
    const auto* source = static_cast<const uint8_t*>(surface.pixels);
    const size_t rowBytes = static_cast<size_t>(surface.w) * 4;
    for (int row = 0; row < surface.h; ++row)
        std::memcpy(&image.rgba[row * rowBytes], source + static_cast<size_t>(row) * surface.pitch,
                    rowBytes);
    return image;
}

// The file whole, within the byte limit: a damaged installation must not make the loader
// read gigabytes before the header says the picture is unusable.
std::string readPicture(const std::string& path) {
    try {
        return AssetStream::read(path, AssetLimits::kMaxPictureBytes);
    } catch (const std::runtime_error& error) {
        throw ResourceError(path, kAskedBy, error.what());
    }
}

// The file whole, its PNG header judged before any pixel is decoded: a picture too large
// for a texture must not cost gigabytes of pixels for nothing.
std::string readJudgedPicture(const std::string& path) {
    std::string bytes = readPicture(path);
    const std::string oversized =
        AssetLimits::checkPngHeader(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    if (!oversized.empty()) throw ResourceError(path, kAskedBy, oversized);
    return bytes;
}

}  // namespace

Image SdlImageDecoder::decode(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    return decodeInGeneral(readJudgedPicture(path), path);
}

Image SdlImageDecoder::decodeWithOpacity(const std::string& path, OpacityMask& opacity) {
    std::lock_guard<std::mutex> lock(mutex_);
    const std::string bytes = readJudgedPicture(path);
    Image image;
    if (PngDecoder::decodeRgba8(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), image,
                                opacity)) {
        image.source = path;
        return image;
    }
    image = decodeInGeneral(bytes, path);
    opacity = OpacityMask(image);
    return image;
}

Image SdlImageDecoder::decodeInGeneral(const std::string& bytes, const std::string& path) {
    SDL_RWops* file = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!file) throw ResourceError(path, kAskedBy, std::string("cannot open: ") + SDL_GetError());
    SdlPtr<SDL_Surface> loaded(IMG_Load_RW(file, 1));
    if (!loaded)
        throw ResourceError(path, kAskedBy, std::string("cannot decode: ") + IMG_GetError());
    if (const std::string tooLarge = AssetLimits::checkPictureSize(loaded->w, loaded->h);
        !tooLarge.empty())
        throw ResourceError(path, kAskedBy, tooLarge);
    SdlPtr<SDL_Surface> converted;
    SDL_Surface* rgba = loaded.get();
    if (rgba->format->format != SDL_PIXELFORMAT_RGBA32) {
        converted.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
        if (!converted)
            throw ResourceError(path, kAskedBy,
                                std::string("cannot convert to RGBA: ") + SDL_GetError());
        rgba = converted.get();
    }
    if (SDL_MUSTLOCK(rgba)) SDL_LockSurface(rgba);
    Image image = copyPixels(*rgba, path);
    if (SDL_MUSTLOCK(rgba)) SDL_UnlockSurface(rgba);
    return image;
}

bool SdlImageDecoder::writePng(const Image& image, const std::string& path, std::string& error) {
    std::string png;
    if (!PngEncoder::encode(image, png, error)) return false;
    // Through a temporary file with every write checked: a full disk must not leave a cut
    // picture under the real name, nor be reported as a saved one.
    const AtomicFile::WriteResult written =
        AtomicFile::write(path, png, AtomicFile::Durability::Unsynced);
    if (!written.written) {
        error = written.error;
        return false;
    }
    return true;
}

void SdlImageDecoder::releaseThreadState() { SDL_TLSCleanup(); }

}  // namespace engine

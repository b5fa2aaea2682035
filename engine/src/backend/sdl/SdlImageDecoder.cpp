// Picture files to RGBA8 through the one PNG decoder of every build, and back.
#include "backend/sdl/SdlImageDecoder.h"

#include <SDL2/SDL.h>

#include <stdexcept>

#include "backend/AssetStream.h"
#include "cache/AssetLimits.h"
#include "engine/base/ResourceError.h"
#include "engine/store/AtomicFile.h"
#include "render/PngDecoder.h"
#include "render/PngEncoder.h"

namespace engine {

namespace {

constexpr const char* kAskedBy = "image decoder";

// The file whole, within the byte limit: a damaged installation must not make the loader
// read gigabytes before the header says the picture is unusable.
std::string readPicture(const std::string& path) {
    try {
        return AssetStream::read(path, AssetLimits::kMaxPictureBytes);
    } catch (const std::runtime_error& error) {
        throw ResourceError(path, kAskedBy, error.what());
    }
}

}  // namespace

Image SdlImageDecoder::decode(const std::string& path) {
    OpacityMask unused;
    return decodeWithOpacity(path, unused);
}

Image SdlImageDecoder::decodeWithOpacity(const std::string& path, OpacityMask& opacity) {
    const std::string bytes = readPicture(path);
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    // The header is judged before anything is decoded, so its words name the size.
    if (const std::string oversized = AssetLimits::checkPngHeader(data, bytes.size());
        !oversized.empty())
        throw ResourceError(path, kAskedBy, oversized);
    Image image;
    std::string error;
    if (!PngDecoder::decode(data, bytes.size(), image, opacity, error))
        throw ResourceError(path, kAskedBy, "cannot decode: " + error);
    image.source = path;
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

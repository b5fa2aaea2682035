// A TrueType font opened at one pixel size.
#include "backend/sdl/SdlFont.h"

#include <stdexcept>

#include "backend/AssetStream.h"
#include "cache/AssetLimits.h"
#include "engine/base/Log.h"
#include "engine/base/ResourceError.h"

namespace engine {

namespace {

// Reads a whole font file into memory, opens it with SDL_ttf on top of those bytes and keeps both
// in one object. open() does all the work that can fail and the constructor just takes ownership.
// The destructor first checks whether the font library is still up.
constexpr const char* kAskedBy = "renderer";

}  // namespace

RefPtr<SdlFont> SdlFont::open(const std::string& path, int pointSize,
                              std::weak_ptr<const bool> librariesAlive) {
    std::unique_ptr<const std::string> bytes;
    try {
        bytes = std::make_unique<const std::string>(
            AssetStream::read(path, AssetLimits::kMaxFontBytes));
    } catch (const std::runtime_error& error) {
        throw ResourceError(path, kAskedBy, error.what());
    }
    // The stream reads from bytes without copying them. Moving the unique_ptr into the font later
    // leaves the string at the same address, so the stream stays valid.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    // The 1 makes SDL_ttf close the stream, also when opening fails, so it is not freed here.
    SdlPtr<TTF_Font> font(stream ? TTF_OpenFontRW(stream, 1, pointSize) : nullptr);
    if (!font)
        throw ResourceError(path, kAskedBy, std::string("not a usable font: ") + TTF_GetError());
    return makeRef<SdlFont>(std::move(bytes), std::move(font), path, std::move(librariesAlive));
}

SdlFont::SdlFont(std::unique_ptr<const std::string> bytes, SdlPtr<TTF_Font> font, std::string path,
                 std::weak_ptr<const bool> librariesAlive)
    : bytes_(std::move(bytes)),
      font_(std::move(font)),
      path_(std::move(path)),
      librariesAlive_(std::move(librariesAlive)) {}

SdlFont::~SdlFont() {
    // Forgets the handle without calling TTF_CloseFont. Otherwise font_ closes before bytes_ goes,
    // because members are destroyed in reverse order.
    if (librariesAlive_.expired()) (void)font_.release();
}

Size SdlFont::measure(const std::string& utf8) {
    int width = 0;
    int height = TTF_FontHeight(font_.get());
    // Empty text skips SDL_ttf and measures as zero wide and one font height tall.
    if (!utf8.empty() && TTF_SizeUTF8(font_.get(), utf8.c_str(), &width, &height) != 0) {
        logError("cannot measure \"%s\" in %s: %s", utf8.c_str(), path_.c_str(), TTF_GetError());
        return {0, static_cast<float>(TTF_FontHeight(font_.get()))};
    }
    return {static_cast<float>(width), static_cast<float>(height)};
}

}  // namespace engine

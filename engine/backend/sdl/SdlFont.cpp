// A TrueType font opened at one pixel size.
#include "engine/backend/sdl/SdlFont.h"

#include "engine/base/Log.h"

namespace engine {

// Measures UTF-8 text with an SDL_ttf font and closes that font only while the `librariesAlive`
// token, the renderer's `alive_` when loadFont made it, still lives.
SdlFont::SdlFont(SdlPtr<TTF_Font> font, std::string path, std::weak_ptr<const bool> librariesAlive)
    : font_(std::move(font)), path_(std::move(path)), librariesAlive_(std::move(librariesAlive)) {}

SdlFont::~SdlFont() {
    if (librariesAlive_.expired()) (void)font_.release();
}

Size SdlFont::measure(const std::string& utf8) {
    int width = 0;
    int height = TTF_FontHeight(font_.get());
    // Empty text skips SDL_ttf and keeps width 0 with the full font height, the same size a failed
    // measurement reports.
    if (!utf8.empty() && TTF_SizeUTF8(font_.get(), utf8.c_str(), &width, &height) != 0) {
        logError("cannot measure \"%s\" in %s: %s", utf8.c_str(), path_.c_str(), TTF_GetError());
        return {0, static_cast<float>(TTF_FontHeight(font_.get()))};
    }
    return {static_cast<float>(width), static_cast<float>(height)};
}

}  // namespace engine

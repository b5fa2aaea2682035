// A TrueType font opened at one pixel size.
#pragma once

#include <memory>
#include <string>

#include "backend/sdl/SdlHandles.h"
#include "engine/render/Renderer.h"

namespace engine {

class SdlFont : public Font {
public:
    // Reads the file through the asset streams, within the font byte limit; throws
    // ResourceError naming `path` when it cannot be read or is no usable font.
    // `librariesAlive` expires when the font library shuts down; closing a font after that
    // would touch freed memory.
    static RefPtr<SdlFont> open(const std::string& path, int pointSize,
                                std::weak_ptr<const bool> librariesAlive);

    // `bytes` hold the whole file that `font` reads from, as long as it is open.
    SdlFont(std::unique_ptr<const std::string> bytes, SdlPtr<TTF_Font> font, std::string path,
            std::weak_ptr<const bool> librariesAlive);
    ~SdlFont() override;

    Size measure(const std::string& utf8) override;
    TTF_Font* handle() const { return font_.get(); }
    const std::string& path() const { return path_; }

private:
    std::unique_ptr<const std::string> bytes_;  // outlives font_, which reads glyphs from it
    SdlPtr<TTF_Font> font_;
    std::string path_;
    std::weak_ptr<const bool> librariesAlive_;
};

}  // namespace engine

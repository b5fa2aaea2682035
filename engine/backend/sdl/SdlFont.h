// A TrueType font opened at one pixel size.
#pragma once

#include "engine/base/InternalHeader.h"

#include <memory>
#include <string>

#include "engine/backend/sdl/SdlHandles.h"
#include "engine/render/Renderer.h"

namespace engine {

class SdlFont : public Font {
public:
    // `librariesAlive` expires when the font library shuts down; closing a font after that
    // would touch freed memory.
    SdlFont(SdlPtr<TTF_Font> font, std::string path, std::weak_ptr<const bool> librariesAlive);
    ~SdlFont() override;

    Size measure(const std::string& utf8) override;
    TTF_Font* handle() const { return font_.get(); }
    const std::string& path() const { return path_; }

private:
    SdlPtr<TTF_Font> font_;
    std::string path_;
    std::weak_ptr<const bool> librariesAlive_;
};

}  // namespace engine

// TrueType fonts by file and size, loaded through the renderer once and shared by labels.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "engine/base/Ref.h"
#include "engine/render/Renderer.h"

namespace engine {

class FileLocator;

class FontCache {
public:
    FontCache(FileLocator& files, Renderer& renderer) : files_(files), renderer_(renderer) {}
    // Throws ResourceError naming the file and `askedBy`.
    RefPtr<Font> get(const std::string& fontFile, float size, const std::string& askedBy);

private:
    FileLocator& files_;
    Renderer& renderer_;
    std::map<std::pair<std::string, float>, RefPtr<Font>> fonts_;
};

}  // namespace engine

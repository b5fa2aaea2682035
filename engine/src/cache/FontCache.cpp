// TrueType fonts by (file, size), shared by every label that uses them.
#include "cache/FontCache.h"

#include "engine/base/ResourceError.h"
#include "engine/cache/FileLocator.h"
#include "engine/cache/ResourceErrorReason.h"

namespace engine {

// Looks a font up by its exact file name and size, and loads it through the renderer on a miss.
// The same file at 12 and 14 makes two entries.
RefPtr<Font> FontCache::get(const std::string& fontFile, float size, const std::string& askedBy) {
    const auto key = std::make_pair(fontFile, size);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    if (!files_.exists(fontFile))
        throw ResourceError(fontFile, askedBy, "no such file: " + files_.fullPath(fontFile));
    RefPtr<Font> font;
    try {
        font = renderer_.loadFont(files_.fullPath(fontFile), size);
    } catch (const ResourceError& error) {
        throw ResourceError(fontFile, askedBy, resourceErrorReason(error));
    }
    // Reached only after a successful load, so a failed font is tried again on the next request.
    fonts_[key] = font;
    return font;
}

}  // namespace engine

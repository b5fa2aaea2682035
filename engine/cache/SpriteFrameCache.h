// Named sprite frames registered from sheet list files.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/base/Ref.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

class FileLocator;
class Texture;
class TextureCache;
struct SheetDef;

class SpriteFrameCache {
public:
    SpriteFrameCache(FileLocator& files, TextureCache& textures);

    // Registers every frame of the list file bound to `texture`. Throws ResourceError for a
    // missing or malformed list, or a frame that lies outside the picture.
    void addSpriteFramesWithFile(const std::string& plistName, Texture* texture);
    // Loads the sheet picture itself: the metadata's file name next to the list, else the
    // list's name with ".png".
    void addSpriteFramesWithFile(const std::string& plistName);

    // Null when no sheet registered that name.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    // Throws ResourceError naming the frame and `askedBy` when it is missing.
    SpriteFrame* frameOrThrow(const std::string& name, const std::string& askedBy) const;
    bool hasFrame(const std::string& name) const { return frames_.count(name) != 0; }
    size_t size() const { return frames_.size(); }
    void removeAll() { frames_.clear(); }

private:
    SheetDef readSheet(const std::string& plistName) const;
    std::string pictureNameFor(const SheetDef& sheet, const std::string& plistName) const;
    // All frames are checked before any is registered, so a bad sheet changes nothing.
    void registerFrames(const SheetDef& sheet, const std::string& plistName, Texture* texture);

    FileLocator& files_;
    TextureCache& textures_;
    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
};

}  // namespace engine

// Named sprite frames registered from sheet list files.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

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

    // Null when no sheet registered that name. A frame of a sheet dropped for memory brings
    // its sheet back first (read and decoded at once).
    SpriteFrame* getSpriteFrameByName(const std::string& name);
    // Throws ResourceError naming the frame and `askedBy` when it is missing.
    SpriteFrame* frameOrThrow(const std::string& name, const std::string& askedBy);
    bool hasFrame(const std::string& name) const {
        return frames_.count(name) != 0 || dropped_.count(name) != 0;
    }
    size_t size() const { return frames_.size(); }
    void removeAll() {
        frames_.clear();
        sheets_.clear();
        dropped_.clear();
    }

    // Low memory: drops every sheet whose frames and picture nothing outside the caches
    // holds (the running screen does not show it), frames and picture both. Returns how
    // many sheets went.
    int dropUnusedSheets();

private:
    SheetDef readSheet(const std::string& plistName) const;
    std::string pictureNameFor(const SheetDef& sheet, const std::string& plistName) const;
    // All frames are checked before any is registered, so a bad sheet changes nothing.
    void registerFrames(const SheetDef& sheet, const std::string& plistName, Texture* texture);
    // The same for frames already known to lie inside the picture.
    void addFrames(const SheetDef& sheet, const std::string& plistName, Texture* texture);

    bool inUse(const std::vector<std::string>& frameNames, const Texture& texture) const;
    void restoreSheetOf(const std::string& frameName);

    FileLocator& files_;
    TextureCache& textures_;
    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
    // Per list file, the picture and the frame names (aliases too) it registered.
    struct Sheet {
        RefPtr<Texture> texture;
        std::vector<std::string> frameNames;
    };
    std::unordered_map<std::string, Sheet> sheets_;
    std::unordered_map<std::string, std::string> dropped_;  // frame name -> its list file
};

}  // namespace engine

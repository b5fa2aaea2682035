// Named frames from sheet list files, each bound to its sheet's texture.
#include "engine/cache/SpriteFrameCache.h"

#include "engine/base/Log.h"
#include "engine/base/ResourceError.h"
#include "engine/cache/FileLocator.h"
#include "engine/cache/PlistParser.h"
#include "engine/cache/TextureCache.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// Reads a sheet's list file, finds or takes its picture, and registers each frame under its name
// and aliases. Both loading methods meet in registerFrames, which checks the whole sheet against
// the picture before it stores anything. Lookups then need only the name, whichever sheet it came
// from, because all sheets share one map.
constexpr const char* kAskedBy = "SpriteFrameCache";

// The pixels a frame covers in its picture: a rotated frame lies on its side.
Rect occupiedRect(const FrameDef& frame) {
    Size size = frame.rect.size;
    // A frame of 30x50 stored rotated covers 50x30 pixels of the picture, so the bounds check has
    // to use the swapped size.
    if (frame.rotated) size = {size.height, size.width};
    return {frame.rect.origin, size};
}

void checkInsidePicture(const FrameDef& frame, const std::string& plistName, const Texture& texture) {
    const Rect r = occupiedRect(frame);
    // Touching the border is allowed: x 96 with width 32 fits a picture 128 wide, while x 97 does
    // not. Empty frames are refused.
    const bool inside = r.minX() >= 0 && r.minY() >= 0 && r.size.width > 0 && r.size.height > 0 &&
                        r.maxX() <= static_cast<float>(texture.width()) &&
                        r.maxY() <= static_cast<float>(texture.height());
    if (!inside)
        throw ResourceError(frame.name, plistName,
                            format("the frame {{%g,%g},{%g,%g}}%s lies outside the picture %s (%dx%d)",
                                   r.origin.x, r.origin.y, r.size.width, r.size.height,
                                   frame.rotated ? " (rotated)" : "", texture.name().c_str(),
                                   texture.width(), texture.height()));
}

std::string folderOf(const std::string& name) {
    const size_t slash = name.rfind('/');
    // Keeps the slash so a file name can be appended: "ui/menu.plist" gives "ui/", and a name
    // without a folder gives "".
    return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

std::string withPngExtension(const std::string& name) {
    const size_t dot = name.rfind('.');
    const size_t slash = name.rfind('/');
    // A dot counts only after the last slash: "ui.v/menu" becomes "ui.v/menu.png", and
    // "ui/menu.plist" becomes "ui/menu.png".
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? name.substr(0, dot) : name) + ".png";
}

}  // namespace

SpriteFrameCache::SpriteFrameCache(FileLocator& files, TextureCache& textures) : files_(files), textures_(textures) {}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistName, Texture* texture) {
    if (!texture) throw ResourceError(plistName, kAskedBy, "no picture to bind the frames to");
    registerFrames(readSheet(plistName), plistName, texture);
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistName) {
    const SheetDef sheet = readSheet(plistName);
    RefPtr<Texture> texture = textures_.addImage(pictureNameFor(sheet, plistName), plistName);
    registerFrames(sheet, plistName, texture.get());
}

// The result is a borrowed pointer, null for an unknown name. Loading a sheet that reuses the name
// can release the frame, so a caller that keeps it should hold a RefPtr.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second.get();
}

SpriteFrame* SpriteFrameCache::frameOrThrow(const std::string& name, const std::string& askedBy) const {
    if (SpriteFrame* frame = getSpriteFrameByName(name)) return frame;
    throw ResourceError(name, askedBy, "no loaded sheet has this frame");
}

SheetDef SpriteFrameCache::readSheet(const std::string& plistName) const {
    return PlistParser::parse(files_.readText(plistName, kAskedBy), plistName);
}

std::string SpriteFrameCache::pictureNameFor(const SheetDef& sheet, const std::string& plistName) const {
    // A sheet that names no picture uses the one beside it with the same base name; a named
    // picture is looked up relative to the sheet's folder.
    if (sheet.textureFileName.empty()) return withPngExtension(plistName);
    return folderOf(plistName) + sheet.textureFileName;
}

void SpriteFrameCache::registerFrames(const SheetDef& sheet, const std::string& plistName, Texture* texture) {
    // All frames are checked before the first is stored, so a sheet with one bad frame throws and
    // leaves the map as it was.
    for (const FrameDef& def : sheet.frames) checkInsidePicture(def, plistName, *texture);
    RefPtr<Texture> shared = RefPtr<Texture>::retain(texture);
    for (const FrameDef& def : sheet.frames) {
        RefPtr<SpriteFrame> frame =
            SpriteFrame::create(def.name, shared, def.rect, def.rotated, def.offset, def.originalSize);
        // A name already present is replaced by the later frame, within a sheet or across sheets.
        // Aliases point to the same SpriteFrame object, not to copies.
        frames_[def.name] = frame;
        for (const std::string& alias : def.aliases) frames_[alias] = frame;
    }
}

}  // namespace engine

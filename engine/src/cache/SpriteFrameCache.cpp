// Named frames from sheet list files, each bound to its sheet's texture.
#include "engine/cache/SpriteFrameCache.h"

#include "cache/AssetLimits.h"
#include "cache/PlistParser.h"
#include "engine/base/Log.h"
#include "engine/base/ResourceError.h"
#include "engine/cache/FileLocator.h"
#include "engine/cache/TextureCache.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// Keeps frames by name and remembers which sheet each came from, so idle sheets can be dropped and
// brought back on demand. Adding a list parses it, finds its picture, checks the frames against it
// and fills frames_ and sheets_. dropUnusedSheets compares reference counts with what the caches
// hold, removes idle sheets and notes their names in dropped_. A later lookup of such a name loads
// the list again.
constexpr const char* kAskedBy = "SpriteFrameCache";

void checkInsidePicture(const FrameDef& frame, const std::string& plistName,
                        const Texture& texture) {
    if (frame.liesWithin(texture.width(), texture.height())) return;
    const Rect r = frame.occupied();
    throw ResourceError(
        frame.name, plistName,
        format("the frame {{%g,%g},{%g,%g}}%s lies outside the picture %s (%dx%d)", r.origin.x,
               r.origin.y, r.size.width, r.size.height, frame.rotated ? " (rotated)" : "",
               texture.name().c_str(), texture.width(), texture.height()));
}

// Keeps the slash, so the result can be joined directly: "ui/icons.plist" gives "ui/", and a name
// without a folder gives an empty text.
std::string folderOf(const std::string& name) {
    const size_t slash = name.rfind('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

// A dot counts only after the last slash: "v1.2/icons" has no extension and becomes
// "v1.2/icons.png".
std::string withPngExtension(const std::string& name) {
    const size_t dot = name.rfind('.');
    const size_t slash = name.rfind('/');
    const bool hasExtension =
        dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? name.substr(0, dot) : name) + ".png";
}

}  // namespace

SpriteFrameCache::SpriteFrameCache(FileLocator& files, TextureCache& textures)
    : files_(files), textures_(textures) {}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistName, Texture* texture) {
    if (!texture) throw ResourceError(plistName, kAskedBy, "no picture to bind the frames to");
    // A sheet that has just arrived brings its list, read and checked by the loader.
    if (std::unique_ptr<SheetDef> prepared = textures_.takePreparedList(plistName, texture)) {
        addFrames(*prepared, plistName, texture);
        return;
    }
    registerFrames(readSheet(plistName), plistName, texture);
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistName) {
    // The list is read before the picture because it may name the picture.
    const SheetDef sheet = readSheet(plistName);
    RefPtr<Texture> texture = textures_.addImage(pictureNameFor(sheet, plistName), plistName);
    registerFrames(sheet, plistName, texture.get());
}

// The pointer is borrowed from the cache: a caller that keeps the frame must hold its own
// reference, or dropUnusedSheets may free it.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) {
    auto it = frames_.find(name);
    if (it != frames_.end()) return it->second.get();
    if (dropped_.count(name) == 0) return nullptr;
    restoreSheetOf(name);
    // Looked up again because the reload refills frames_, and the list may no longer have this
    // name.
    it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::restoreSheetOf(const std::string& frameName) {
    // A copy, not a reference: addFrames erases this entry from dropped_ while the name is still
    // in use.
    const std::string plistName = dropped_.at(frameName);
    try {
        addSpriteFramesWithFile(plistName);
    } catch (const ResourceError& error) {
        // The sheet was there before; if it is gone now, the frame is missing as any other.
        logError("cannot load the sheet %s again: %s", plistName.c_str(), error.what());
        // Forgets every name of the failed sheet, so later lookups return null without trying the
        // load again.
        for (auto it = dropped_.begin(); it != dropped_.end();)
            it = it->second == plistName ? dropped_.erase(it) : std::next(it);
    }
}

int SpriteFrameCache::dropUnusedSheets() {
    int dropped = 0;
    for (auto it = sheets_.begin(); it != sheets_.end();) {
        const Sheet& sheet = it->second;
        if (!sheet.texture || inUse(sheet.frameNames, *sheet.texture)) {
            ++it;
            continue;
        }
        for (const std::string& name : sheet.frameNames) {
            auto frame = frames_.find(name);
            // A later sheet may have taken over the name; its frame is bound to another texture
            // and must stay.
            if (frame != frames_.end() && frame->second->texture() == sheet.texture.get())
                frames_.erase(frame);
            dropped_[name] = it->first;
        }
        // Done before the record is erased, because sheet refers into it and its reference keeps
        // the texture alive until then.
        textures_.remove(sheet.texture.get());
        it = sheets_.erase(it);
        ++dropped;
    }
    return dropped;
}

// The caches hold each frame once per name it is registered under, and the picture once
// per frame plus once in the texture cache; any reference beyond those is a node, an
// animation or a batch that shows or will show the sheet.
bool SpriteFrameCache::inUse(const std::vector<std::string>& frameNames,
                             const Texture& texture) const {
    // Counts the cache's own references per frame. A frame with one alias is held twice, so a
    // count of 2 is idle and 3 means someone else has it.
    std::unordered_map<const SpriteFrame*, uint32_t> held;
    for (const std::string& name : frameNames) {
        auto frame = frames_.find(name);
        if (frame != frames_.end() && frame->second->texture() == &texture)
            ++held[frame->second.get()];
    }
    for (const auto& [frame, references] : held)
        if (frame->referenceCount() > references) return true;
    // Three distinct frames, the texture cache and the sheet record make 5 references; a sixth
    // comes from outside.
    const uint32_t cached = textures_.holds(&texture) ? 1 : 0;
    // The sheet record itself holds one more.
    return texture.referenceCount() > held.size() + cached + 1;
}

SpriteFrame* SpriteFrameCache::frameOrThrow(const std::string& name, const std::string& askedBy) {
    if (SpriteFrame* frame = getSpriteFrameByName(name)) return frame;
    throw ResourceError(name, askedBy, "no loaded sheet has this frame");
}

SheetDef SpriteFrameCache::readSheet(const std::string& plistName) const {
    return PlistParser::parse(files_.readText(plistName, kAskedBy, AssetLimits::kMaxListBytes),
                              plistName);
}

std::string SpriteFrameCache::pictureNameFor(const SheetDef& sheet,
                                             const std::string& plistName) const {
    // For "ui/icons.plist", no picture name gives "ui/icons.png", and "a.png" gives "ui/a.png".
    if (sheet.textureFileName.empty()) return withPngExtension(plistName);
    return folderOf(plistName) + sheet.textureFileName;
}

void SpriteFrameCache::registerFrames(const SheetDef& sheet, const std::string& plistName,
                                      Texture* texture) {
    // All frames are checked before any is registered, so a bad sheet leaves the maps unchanged.
    for (const FrameDef& def : sheet.frames) checkInsidePicture(def, plistName, *texture);
    addFrames(sheet, plistName, texture);
}

void SpriteFrameCache::addFrames(const SheetDef& sheet, const std::string& plistName,
                                 Texture* texture) {
    RefPtr<Texture> shared = RefPtr<Texture>::retain(texture);
    Sheet& record = sheets_[plistName];
    record.texture = shared;
    // Loading the same list again replaces its names instead of adding to them.
    record.frameNames.clear();
    for (const FrameDef& def : sheet.frames) {
        RefPtr<SpriteFrame> frame = SpriteFrame::create(def.name, shared, def.rect, def.rotated,
                                                        def.offset, def.originalSize);
        // A name already in use passes to the newest sheet.
        frames_[def.name] = frame;
        record.frameNames.push_back(def.name);
        // The name is live again, so it must no longer trigger a reload.
        dropped_.erase(def.name);
        for (const std::string& alias : def.aliases) {
            // An alias shares the same SpriteFrame object, which is why inUse counts references
            // per frame and not per name.
            frames_[alias] = frame;
            record.frameNames.push_back(alias);
            dropped_.erase(alias);
        }
    }
}

}  // namespace engine

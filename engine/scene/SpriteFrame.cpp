// Sheet frames are plain records; the cache makes them from the sheet's list file.
#include "engine/scene/SpriteFrame.h"

namespace engine {

RefPtr<SpriteFrame> SpriteFrame::create(std::string name, RefPtr<Texture> texture, Rect rect, bool rotated,
                                        Vec2 offset, Size originalSize) {
    return RefPtr<SpriteFrame>::adopt(
        new SpriteFrame(std::move(name), std::move(texture), rect, rotated, offset, originalSize));
}

SpriteFrame::SpriteFrame(std::string name, RefPtr<Texture> texture, Rect rect, bool rotated, Vec2 offset,
                         Size originalSize)
    : name_(std::move(name)), texture_(std::move(texture)), rect_(rect), rotated_(rotated), offset_(offset),
      originalSize_(originalSize) {}

}  // namespace engine

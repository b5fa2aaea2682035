// Sheet frames are plain records; the cache makes them from the sheet's list file.
#include "engine/scene/SpriteFrame.h"

#include <cmath>

namespace engine {

RefPtr<SpriteFrame> SpriteFrame::create(std::string name, RefPtr<Texture> texture, Rect rect, bool rotated,
                                        Vec2 offset, Size originalSize) {
    return RefPtr<SpriteFrame>::adopt(
        new SpriteFrame(std::move(name), std::move(texture), rect, rotated, offset, originalSize));
}

SpriteFrame::SpriteFrame(std::string name, RefPtr<Texture> texture, Rect rect, bool rotated, Vec2 offset,
                         Size originalSize)
    : name_(std::move(name)), texture_(std::move(texture)), rect_(rect), rotated_(rotated), offset_(offset),
      originalSize_(originalSize) {
    // The sheet holds a rotated frame turned, so a 30 by 50 frame covers 50 by 30 texture pixels
    // there.
    const Size onTexture = rotated ? Size(rect.size.height, rect.size.width) : rect.size;
    // Tests the member, since the parameter was moved from above. Without a texture the frame
    // counts as not opaque.
    opaque_ = texture_ && texture_->opacity().isOpaque(Rect(rect.origin, onTexture));
    // Only a frame that is not fully opaque gets a plan. Rounding keeps a float such as 63.9999
    // from being cut to 63.
    if (texture_ && !opaque_)
        plan_ = CopyPlan::make(texture_->opacity(), static_cast<int>(std::lround(rect.origin.x)),
                               static_cast<int>(std::lround(rect.origin.y)), static_cast<int>(std::lround(onTexture.width)),
                               static_cast<int>(std::lround(onTexture.height)));
}

}  // namespace engine

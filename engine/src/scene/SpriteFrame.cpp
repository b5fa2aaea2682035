// Sheet frames are plain records; the cache makes them from the sheet's list file.
#include "engine/scene/SpriteFrame.h"

#include <cmath>

namespace engine {

// Holds a picture's region in a sheet along with its trimming data, and works out separately how
// that region covers the texture. The answer is kept in the frame, with covered_ marking it as
// done even when there is no texture.
RefPtr<SpriteFrame> SpriteFrame::create(std::string name, RefPtr<Texture> texture, Rect rect,
                                        bool rotated, Vec2 offset, Size originalSize) {
    return RefPtr<SpriteFrame>::adopt(
        new SpriteFrame(std::move(name), std::move(texture), rect, rotated, offset, originalSize));
}

SpriteFrame::SpriteFrame(std::string name, RefPtr<Texture> texture, Rect rect, bool rotated,
                         Vec2 offset, Size originalSize)
    : name_(std::move(name)),
      texture_(std::move(texture)),
      rect_(rect),
      rotated_(rotated),
      offset_(offset),
      originalSize_(originalSize) {}

void SpriteFrame::workOutCoverage() const {
    covered_ = true;
    if (!texture_) return;
    // rect_ has the size as shown, so a rotated 30 by 50 frame takes up 50 by 30 on the texture.
    const Size onTexture = rotated_ ? Size(rect_.size.height, rect_.size.width) : rect_.size;
    opaque_ = texture_->opacity().isOpaque(Rect(rect_.origin, onTexture));
    // A copy plan is made only for a region that is not fully opaque.
    if (!opaque_)
        plan_ = CopyPlan::make(texture_->opacity(), static_cast<int>(std::lround(rect_.origin.x)),
                               static_cast<int>(std::lround(rect_.origin.y)),
                               static_cast<int>(std::lround(onTexture.width)),
                               static_cast<int>(std::lround(onTexture.height)));
}

}  // namespace engine

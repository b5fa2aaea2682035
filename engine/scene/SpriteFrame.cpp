// Sheet frames are plain records; the cache makes them from the sheet's list file.
#include "scene/SpriteFrame.h"

#include <cmath>

namespace engine {

namespace {

// Smaller cores save less than the extra copies cost.
constexpr float kSmallestCore = 6000;

// The widest opaque run through the centre row, grown up and down while whole rows of it
// stay opaque. Not the largest opaque rectangle, but the usual one: the body of a button,
// a bar or a fighter.
Rect findOpaqueCore(const OpacityMask& mask, const Rect& frame) {
    const int left = static_cast<int>(std::lround(frame.origin.x));
    const int top = static_cast<int>(std::lround(frame.origin.y));
    const int right = left + static_cast<int>(std::lround(frame.size.width));
    const int bottom = top + static_cast<int>(std::lround(frame.size.height));
    const int cx = (left + right) / 2;
    const int cy = (top + bottom) / 2;
    auto opaque = [&mask](int x, int y, int w, int h) {
        return mask.isOpaque(Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                                  static_cast<float>(h)));
    };
    if (right - left < 2 || bottom - top < 2 || !opaque(cx, cy, 1, 1)) return {};
    int x0 = cx;
    int x1 = cx + 1;
    while (x0 > left && opaque(x0 - 1, cy, 1, 1)) --x0;
    while (x1 < right && opaque(x1, cy, 1, 1)) ++x1;
    int y0 = cy;
    int y1 = cy + 1;
    while (y0 > top && opaque(x0, y0 - 1, x1 - x0, 1)) --y0;
    while (y1 < bottom && opaque(x0, y1, x1 - x0, 1)) ++y1;
    const Rect core(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
                    static_cast<float>(y1 - y0));
    return core.size.width * core.size.height >= kSmallestCore ? core : Rect();
}

}  // namespace

RefPtr<SpriteFrame> SpriteFrame::create(std::string name, RefPtr<Texture> texture, Rect rect, bool rotated,
                                        Vec2 offset, Size originalSize) {
    return RefPtr<SpriteFrame>::adopt(
        new SpriteFrame(std::move(name), std::move(texture), rect, rotated, offset, originalSize));
}

SpriteFrame::SpriteFrame(std::string name, RefPtr<Texture> texture, Rect rect, bool rotated, Vec2 offset,
                         Size originalSize)
    : name_(std::move(name)), texture_(std::move(texture)), rect_(rect), rotated_(rotated), offset_(offset),
      originalSize_(originalSize) {
    const Size onTexture = rotated ? Size(rect.size.height, rect.size.width) : rect.size;
    opaque_ = texture_ && texture_->opacity().isOpaque(Rect(rect.origin, onTexture));
    if (texture_ && !opaque_) opaqueCore_ = findOpaqueCore(texture_->opacity(), Rect(rect.origin, onTexture));
}

}  // namespace engine

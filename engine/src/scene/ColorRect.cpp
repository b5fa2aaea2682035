// The renderer fills axis-aligned boxes only, so the box drawn is the transformed content
// box's bounds.
#include "engine/scene/ColorRect.h"

#include "engine/render/Renderer.h"

namespace engine {

RefPtr<ColorRect> ColorRect::create(Color3B color, Size size, uint8_t opacity) {
    return RefPtr<ColorRect>::adopt(new ColorRect(color, size, opacity));
}

ColorRect::ColorRect(Color3B color, Size size, uint8_t opacity) {
    setColor(color);
    setContentSize(size);
    setOpacity(opacity);
}

void ColorRect::draw(Renderer& renderer, const Transform& world, uint8_t opacity) {
    if (opacity == 0) return;
    renderer.fillRect(world.applyToRect(Rect(Vec2(), getContentSize())), getColor(), opacity);
}

}  // namespace engine

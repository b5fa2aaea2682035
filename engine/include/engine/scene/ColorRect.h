// A solid rectangle of its content size in its colour and opacity: banners, overlays and
// the black of transitions.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class ColorRect : public Node {
public:
    static RefPtr<ColorRect> create(Color3B color, Size size, uint8_t opacity = 255);

    void draw(Renderer& renderer, const Transform& world, uint8_t opacity) override;

private:
    ColorRect(Color3B color, Size size, uint8_t opacity);
};

}  // namespace engine

// Sprites place the trimmed picture of their frame inside the untrimmed content box, so
// trimming by the sheet packer never moves what the player sees.
#include "engine/scene/Sprite.h"

#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/cache/SpriteFrameCache.h"
#include "engine/debug/Properties.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// Texture pixels (y down) of the frame's corners in the order bottom-left, bottom-right,
// top-right, top-left of the picture as shown. A rotated frame lies in the sheet turned
// 90 degrees clockwise, so its shown top-left corner is the stored region's top-right.
void frameTexCoords(const SpriteFrame& frame, Vec2 out[4]) {
    const Rect& r = frame.rect();
    const float x = r.origin.x;
    const float y = r.origin.y;
    const float w = r.size.width;
    const float h = r.size.height;
    if (frame.isRotated()) {
        out[0] = {x, y};
        out[1] = {x, y + w};
        out[2] = {x + h, y + w};
        out[3] = {x + h, y};
    } else {
        out[0] = {x, y + h};
        out[1] = {x + w, y + h};
        out[2] = {x + w, y};
        out[3] = {x, y};
    }
}

}  // namespace

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

RefPtr<Sprite> Sprite::create() { return makeRef<Sprite>(); }

RefPtr<Sprite> Sprite::createWithFrameName(const std::string& frameName) {
    RefPtr<Sprite> sprite = makeRef<Sprite>();
    sprite->initWithFrameName(frameName);
    return sprite;
}

RefPtr<Sprite> Sprite::createWithFrame(SpriteFrame* frame) {
    RefPtr<Sprite> sprite = makeRef<Sprite>();
    sprite->setSpriteFrame(frame);
    return sprite;
}

bool Sprite::initWithFrameName(const std::string& frameName) { return setSpriteFrame(frameName); }

bool Sprite::setSpriteFrame(const std::string& frameName) {
    Engine* engine = Engine::currentOrNull();
    SpriteFrame* frame = engine ? engine->frames().getSpriteFrameByName(frameName) : nullptr;
    if (!frame) {
        logError("Sprite: no sprite frame named \"%s\" is cached; the sprite stays as it was",
                 frameName.c_str());
        return false;
    }
    setSpriteFrame(frame);
    return true;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    frame_ = RefPtr<SpriteFrame>::retain(frame);
    setContentSize(frame ? frame->originalSize() : Size());
}

void Sprite::draw(Renderer& renderer, const Transform& world, uint8_t opacity) {
    if (!frame_ || !frame_->texture()) return;
    const Size box = frame_->originalSize();
    const Size trimmed = frame_->rect().size;
    const Vec2 centre(box.width / 2 + frame_->offset().x, box.height / 2 + frame_->offset().y);
    const float left = centre.x - trimmed.width / 2;
    const float right = centre.x + trimmed.width / 2;
    const float bottom = centre.y - trimmed.height / 2;
    const float top = centre.y + trimmed.height / 2;
    Vec2 local[4] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
    if (flippedX_)
        for (Vec2& p : local) p.x = box.width - p.x;

    Quad quad;
    frameTexCoords(*frame_, quad.texCoords);
    quad.opaque = frame_->isOpaque();
    if (frame_->copyPlan().isKnown()) quad.plan = &frame_->copyPlan();
    for (int i = 0; i < 4; ++i) quad.corners[i] = world.apply(local[i]);
    renderer.drawQuad(*frame_->texture(), quad, getColor(), opacity);
}

std::string Sprite::shownFrameName() const { return frame_ ? frame_->name() : std::string(); }

void Sprite::describe(Properties& props) const {
    Node::describe(props);
    props.add("flippedX", flippedX_);
}

}  // namespace engine

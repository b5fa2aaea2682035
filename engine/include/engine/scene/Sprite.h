// A node that shows one sprite frame, optionally mirrored. Game objects derive from it and
// call initWithFrameName() in their constructors.
#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

class Sprite : public Node {
public:
    static RefPtr<Sprite> create();
    // A missing frame logs an error naming it and gives an empty sprite.
    static RefPtr<Sprite> createWithFrameName(const std::string& frameName);
    static RefPtr<Sprite> createWithFrame(SpriteFrame* frame);

    // Shows the cached frame `frameName` and takes its original size as the content size.
    // Returns false (after logging the name) when the cache has no such frame; the sprite
    // then keeps what it showed before (nothing, for a new sprite).
    bool initWithFrameName(const std::string& frameName);
    bool setSpriteFrame(const std::string& frameName);
    void setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    bool isFlippedX() const { return flippedX_; }

    void draw(Renderer& renderer, const Transform& world, uint8_t opacity) override;
    std::string shownFrameName() const override;
    void describe(Properties& props) const override;

    Sprite();

private:
    RefPtr<SpriteFrame> frame_;
    bool flippedX_ = false;
};

}  // namespace engine

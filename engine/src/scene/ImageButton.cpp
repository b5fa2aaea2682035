// A button shows its two pictures as children centred in its box; only one is visible.
#include "engine/scene/ImageButton.h"

#include "engine/debug/Properties.h"

namespace engine {

RefPtr<ImageButton> ImageButton::create(const std::string& normalFrame,
                                        const std::string& pressedFrame, Handler handler) {
    // These two references own the sprites until the constructor has retained them; the other
    // overload takes bare pointers.
    RefPtr<Sprite> normal = Sprite::createWithFrameName(normalFrame);
    RefPtr<Sprite> pressed = Sprite::createWithFrameName(pressedFrame);
    return create(normal.get(), pressed.get(), std::move(handler));
}

RefPtr<ImageButton> ImageButton::create(Sprite* normal, Sprite* pressed, Handler handler) {
    return RefPtr<ImageButton>::adopt(new ImageButton(normal, pressed, std::move(handler)));
}

ImageButton::ImageButton(Sprite* normal, Sprite* pressed, Handler handler)
    : normal_(RefPtr<Sprite>::retain(normal)),
      pressed_(RefPtr<Sprite>::retain(pressed)),
      handler_(std::move(handler)) {
    setAnchorPoint({0.5f, 0.5f});
    // The normal picture alone sets the box, and both are placed at its middle: a 100 by 40
    // picture puts both at (50, 20), whatever the pressed one's size.
    if (normal_) setContentSize(normal_->getContentSize());
    const Size box = getContentSize();
    for (const RefPtr<Sprite>& image : {normal_, pressed_}) {
        if (!image) continue;
        image->setPosition(box.width / 2, box.height / 2);
        addChild(image);
    }
    // Starts at rest, so the two pictures' visibility agrees with selected_ from the beginning.
    unselected();
}

void ImageButton::selected() {
    selected_ = true;
    // With no pressed picture the normal one stays visible, though selected_ is already true and
    // describe() reports it.
    if (!pressed_) return;
    pressed_->setVisible(true);
    if (normal_) normal_->setVisible(false);
}

void ImageButton::unselected() {
    selected_ = false;
    if (normal_) normal_->setVisible(true);
    if (pressed_) pressed_->setVisible(false);
}

void ImageButton::activate() {
    if (!handler_) return;
    // The handler may remove this button, or the whole screen, from the tree.
    RefPtr<ImageButton> keep = RefPtr<ImageButton>::retain(this);
    handler_(this);
}

std::string ImageButton::shownFrameName() const {
    // Follows the same fallback as selected(): without a pressed picture, a held button still
    // names its normal frame. At rest without a normal picture, the name is empty.
    if (selected_ && pressed_) return pressed_->shownFrameName();
    return normal_ ? normal_->shownFrameName() : std::string();
}

void ImageButton::describe(Properties& props) const {
    Node::describe(props);
    props.add("enabled", enabled_);
    props.add("selected", selected_);
}

}  // namespace engine

// Button touches: the pressed picture follows the finger in and out of the held button,
// and the handler runs only when the finger leaves the glass inside it.
#include "engine/scene/Menu.h"

#include "engine/Engine.h"
#include "engine/input/Touch.h"

namespace engine {

// Touches are followed one at a time from touchBegan to touchEnded or touchCancelled, against the
// buttons that are direct children of the menu. The touch's id and a weak reference to the pressed
// button are the shared state, and an id of -1 means that nothing is held. Ending, cancelling and
// leaving the tree all pass through letGo, which brings both back to idle.
RefPtr<Menu> Menu::create() { return RefPtr<Menu>::adopt(new Menu()); }

RefPtr<Menu> Menu::create(std::initializer_list<RefPtr<ImageButton>> buttons) {
    RefPtr<Menu> menu = create();
    for (const RefPtr<ImageButton>& button : buttons)
        if (button) menu->addButton(button);
    return menu;
}

Menu::Menu() {
    Engine* engine = Engine::currentOrNull();
    Director* director = engine ? engine->directorOrNull() : nullptr;
    setContentSize(director ? director->getVisibleSize() : engine ? engine->designSize() : Size());
}

bool Menu::isShownOnScreen() const {
    if (!isRunning()) return false;
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

ImageButton* Menu::buttonAt(Vec2 world) const {
    const auto& children = getChildren();
    // Topmost first: the last drawn button wins where buttons overlap.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* button = dynamic_cast<ImageButton*>(it->get());
        if (button && button->isEnabled() && button->isVisible() &&
            button->getWorldBoundingBox().containsPoint(world))
            return button;
    }
    return nullptr;
}

// A button that has gone or moved to another parent since the press counts as no button, while
// selectedTouch_ stays set until that touch ends or is cancelled.
ImageButton* Menu::heldButton() const {
    ImageButton* button = selected_.get();
    return button && button->getParent() == this ? button : nullptr;
}

bool Menu::touchBegan(Touch& touch) {
    // A second finger is refused while the first is held, so selected_ is not overwritten in the
    // middle of a press.
    if (selectedTouch_ >= 0 || !isShownOnScreen()) return false;
    ImageButton* button = buttonAt(touch.getLocation());
    if (!button) return false;
    selected_ = WeakRef<ImageButton>(button);
    selectedTouch_ = touch.getId();
    button->selected();
    return true;
}

void Menu::touchMoved(Touch& touch) {
    if (touch.getId() != selectedTouch_) return;
    ImageButton* button = heldButton();
    if (!button) return;
    if (buttonAt(touch.getLocation()) == button) {
        if (!button->isSelected()) button->selected();
    } else if (button->isSelected()) {
        button->unselected();
    }
}

void Menu::touchEnded(Touch& touch) {
    if (touch.getId() != selectedTouch_) return;
    // The handler may take this menu out of the tree, dropping its last reference.
    RefPtr<Menu> keep = RefPtr<Menu>::retain(this);
    RefPtr<ImageButton> button = RefPtr<ImageButton>::retain(heldButton());
    const bool inside =
        button && isShownOnScreen() && buttonAt(touch.getLocation()) == button.get();
    // Idle again before the handler runs, but after the inside test, since letGo clears the button
    // that heldButton reads.
    letGo();
    if (inside) button->activate();
}

void Menu::touchCancelled(Touch& touch) {
    if (touch.getId() == selectedTouch_) letGo();
}

void Menu::letGo() {
    if (ImageButton* button = heldButton()) button->unselected();
    selected_ = WeakRef<ImageButton>();
    selectedTouch_ = -1;
}

void Menu::onExit() {
    // Once the id is -1, a late touchEnded for the same finger no longer matches and activates
    // nothing.
    letGo();
    Node::onExit();
}

}  // namespace engine

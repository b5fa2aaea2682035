// Holds image buttons and takes every touch that begins on one of its enabled, visible
// buttons; such a touch never reaches the other listeners. Position (0,0) makes the buttons'
// positions screen positions.
#pragma once

#include <initializer_list>

#include "engine/scene/ImageButton.h"
#include "engine/scene/Node.h"

namespace engine {

class Touch;

class Menu : public Node {
public:
    static RefPtr<Menu> create();
    static RefPtr<Menu> create(std::initializer_list<RefPtr<ImageButton>> buttons);

    void addButton(const RefPtr<ImageButton>& button) { addChild(button); }

    // Touch routing, called by the event dispatcher. One touch at a time: while a button is
    // held, other touches pass the menu by.
    bool touchBegan(Touch& touch);  // true: the touch is the menu's
    void touchMoved(Touch& touch);
    void touchEnded(Touch& touch);
    void touchCancelled(Touch& touch);

    void onExit() override;

private:
    Menu();
    ImageButton* buttonAt(Vec2 world) const;
    bool isShownOnScreen() const;
    // The held button, while it is still one of ours.
    ImageButton* heldButton() const;
    void letGo();

    WeakRef<ImageButton> selected_;  // the held button; it may leave or die while held
    int selectedTouch_ = -1;
};

}  // namespace engine

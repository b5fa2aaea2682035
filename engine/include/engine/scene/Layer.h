// A full-screen node that screens derive from: an initialisation hook and the three
// multi-touch callbacks.
//
// Receiving touches, the one way: override the callbacks you need and call
// setTouchEnabled(true) once the layer is ready for them (at the end of init(), or when a
// screen built after its sheets have loaded is complete). The layer then holds a multi-touch
// listener at scene-graph priority that hands every touch of an event to the callbacks at
// once; nothing reaches them before, and nothing after setTouchEnabled(false) or clean-up.
// Touches that land on a menu's buttons are the menu's and never reach these callbacks.
#pragma once

#include <vector>

#include "engine/input/TouchListener.h"
#include "engine/scene/Node.h"

namespace engine {

class Touch;

class Layer : public Node {
public:
    static RefPtr<Layer> create();

    // Sets the size to the visible size; subclasses call it first and build on success.
    virtual bool init();

    virtual void onTouchesBegan(const std::vector<Touch*>& touches);
    virtual void onTouchesMoved(const std::vector<Touch*>& touches);
    virtual void onTouchesEnded(const std::vector<Touch*>& touches);

    // Starts (true) or stops (false) delivering touches to the callbacks above.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const;

protected:
    Layer();

private:
    RefPtr<TouchListener> touchListener_;
};

}  // namespace engine

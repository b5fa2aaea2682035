// A full-screen node that screens derive from: an initialisation hook and the three
// multi-touch callbacks, which do nothing unless a subclass overrides them.
#pragma once

#include <vector>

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

protected:
    Layer();
};

}  // namespace engine

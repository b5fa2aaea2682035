// An all-at-once touch listener: each callback gets every touch of one event together.
// Attach it to a node (Node::addTouchListener) to give it that node's scene-graph priority.
#pragma once

#include <functional>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Touch;

class TouchListener : public Ref {
public:
    using Callback = std::function<void(const std::vector<Touch*>& touches)>;

    static RefPtr<TouchListener> create();

    Callback onTouchesBegan;
    Callback onTouchesMoved;
    Callback onTouchesEnded;
    Callback onTouchesCancelled;

    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }

private:
    TouchListener() = default;
    bool enabled_ = true;
};

}  // namespace engine

// A stand-in's panel over the game: the dimmed screen that takes every touch, a board of the
// panel's size in the middle and a close button under it. What the board says is the
// subclass's; closing takes the panel away and tells whoever opened it.
#pragma once

#include <functional>

#include "engine/scene/Node.h"

namespace desktop {

class ClosablePanel : public engine::Node {
public:
    void close();

protected:
    // `closeAt` is the close button's centre, from the screen's middle.
    ClosablePanel(engine::Size screen, engine::Size board, float closeAt,
                  std::function<void()> onClosed);

private:
    std::function<void()> onClosed_;
    bool closed_ = false;
};

}  // namespace desktop

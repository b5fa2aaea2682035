// Split rows: the picture of the outgoing scene is cut into rows that slide off the screen,
// alternately to the left and to the right, uncovering the incoming scene.
#pragma once

#include "director/Transition.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture.h"

namespace engine {

class SplitRowsTransition : public Transition {
public:
    static constexpr int kRows = 3;

    SplitRowsTransition(double duration, Size screen) : Transition(duration), screen_(screen) {}
    // Takes the outgoing scene's picture; called before the frame in which it is first shown.
    void capture(Renderer& renderer, Scene* outgoing);
    bool hasCaptured() const { return captured_; }
    void draw(Renderer& renderer, Scene* outgoing, Scene* incoming) override;

private:
    Size screen_;
    RefPtr<Texture> picture_;
    bool captured_ = false;
};

}  // namespace engine

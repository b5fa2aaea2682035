// Fade through black: the outgoing scene darkens over the first half, the incoming one
// comes out of black over the second.
#pragma once

#include "director/Transition.h"
#include "engine/base/Geometry.h"

namespace engine {

class FadeTransition : public Transition {
public:
    FadeTransition(double duration, Size screen) : Transition(duration), screen_(screen) {}
    void draw(Renderer& renderer, Scene* outgoing, Scene* incoming) override;

private:
    Size screen_;
};

}  // namespace engine

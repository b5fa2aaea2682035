// Fade through black: the outgoing scene darkens over the first half, the incoming one
// comes out of black over the second.
#include "engine/base/InternalHeader.h"
#ifndef VARNOK_ENGINE_DIRECTOR_FADETRANSITION_H
#define VARNOK_ENGINE_DIRECTOR_FADETRANSITION_H

#include "engine/base/Geometry.h"
#include "engine/director/Transition.h"

namespace engine {

class FadeTransition : public Transition {
public:
    FadeTransition(double duration, Size screen) : Transition(duration), screen_(screen) {}
    void draw(Renderer& renderer, Scene* outgoing, Scene* incoming) override;

private:
    Size screen_;
};

}  // namespace engine

#endif  // VARNOK_ENGINE_DIRECTOR_FADETRANSITION_H

// A timed change from one scene to the next. The director advances it once per frame and
// lets it draw both scenes; when it is done the outgoing scene leaves.
#pragma once

namespace engine {

class Renderer;
class Scene;

class Transition {
public:
    explicit Transition(double duration) : duration_(duration) {}
    virtual ~Transition() = default;
    Transition(const Transition&) = delete;
    Transition& operator=(const Transition&) = delete;

    // Same finishing rule as timed actions: 42 frames make a 0.7 s transition.
    void advance(double dt) { elapsed_ += dt; }
    bool isDone() const { return elapsed_ >= duration_ - 1e-4; }
    // 0 at the start, 1 at the end.
    double progress() const;

    // Draws the picture of the moment; `outgoing` may be null when it is already gone.
    virtual void draw(Renderer& renderer, Scene* outgoing, Scene* incoming) = 0;

protected:
    double duration_;
    double elapsed_ = 0;
};

}  // namespace engine

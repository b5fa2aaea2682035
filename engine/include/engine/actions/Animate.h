// Plays an Animation on a Sprite target. Frame i shows from i * delay; the last frame stays
// when it ends (the frame shown before is not put back). Frames change only in steps, never
// when the action is started.
#pragma once

#include "engine/actions/Animation.h"
#include "engine/actions/IntervalAction.h"

namespace engine {

class Sprite;

class Animate : public IntervalAction {
public:
    static RefPtr<Animate> create(Animation* animation);
    static RefPtr<Animate> create(const RefPtr<Animation>& animation) {
        return create(animation.get());
    }
    Animation* animation() const { return animation_.get(); }

protected:
    explicit Animate(Animation* a);
    void onStart() override;
    void update(double t) override;

private:
    int frameAt(double t) const;

    RefPtr<Animation> animation_;
    Sprite* sprite_ = nullptr;  // the target, when it is a sprite
    int shown_ = -1;
};

}  // namespace engine

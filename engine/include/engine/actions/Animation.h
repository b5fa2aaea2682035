// Frames shown one after another on a Sprite, `delay` seconds each, `loops` times.
#pragma once

#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

// Holds the frames and timing of a picture run but no playback position, which Animate keeps
// itself.
class Animation : public Ref {
public:
    static RefPtr<Animation> create(std::vector<RefPtr<SpriteFrame>> frames, float delay,
                                    int loops = 1);
    const std::vector<RefPtr<SpriteFrame>>& frames() const { return frames_; }
    float delayPerUnit() const { return delay_; }
    int loops() const { return loops_; }
    void setLoops(int loops) { loops_ = loops; }
    // Covers all loops and is worked out at each call, so it follows setLoops: 8 frames of 0.25 s
    // looped twice give 4 s.
    double duration() const { return static_cast<double>(frames_.size()) * delay_ * loops_; }

private:
    Animation(std::vector<RefPtr<SpriteFrame>> f, float d, int l)
        : frames_(std::move(f)), delay_(d), loops_(l) {}

    // Counted references, so the frames outlive SpriteFrameCache::removeAll().
    std::vector<RefPtr<SpriteFrame>> frames_;
    float delay_;
    int loops_;
};

}  // namespace engine

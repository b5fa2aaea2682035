// Runs one scene at a time and advances it by fixed logical frames of 1/60 s.
//
// A frame: main-thread tasks (finished loads), touches, per-frame updates, action steps,
// then the end-of-frame release of removed scenes. Updates and actions run over a snapshot
// of the running tree taken in drawing order (parent before children, children by z-order
// then order of addition), so callbacks may add or remove nodes safely: a node removed
// during the frame is skipped for the rest of it, and nodes added start in the next frame.
#pragma once

#include <cstdint>
#include <vector>

#include "base/Geometry.h"
#include "base/Ref.h"
#include "scene/Scene.h"

namespace engine {

class Renderer;

class Director {
public:
    static constexpr double kFrameInterval = 1.0 / 60.0;

    Director();
    ~Director();

    // The first scene, shown at once.
    void runWithScene(Scene* scene);
    // Replaces the running scene at the start of the next frame, without a transition.
    void replaceScene(Scene* scene);
    // Fades the running scene to black and the new one in from black over `duration` s.
    void replaceSceneWithFade(Scene* scene, float duration);
    // Rows of the old picture slide away alternately left and right over `duration` s.
    void replaceSceneWithSplitRows(Scene* scene, float duration);

    // The scene being shown; during a transition, the incoming scene.
    Scene* getRunningScene() const { return running_.get(); }
    bool isInTransition() const;

    // A scene of its own that outlives scene changes, drawn over the running scene and
    // given touches before it; the desktop host shows its banner, adverts and videos here.
    // It gets updates and action steps like the running scene, after it.
    Scene* getOverlayScene() const { return overlay_.get(); }

    // Design resolution, fitted exactly to any window (stretched on both axes).
    void setDesignResolution(Size size) { designSize_ = size; }
    Size getVisibleSize() const { return designSize_; }
    Vec2 getVisibleOrigin() const { return {}; }
    Size getWinSize() const { return designSize_; }

    // Pacing of the window loop; logic always steps 1/60 s.
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }
    // While stopped no frames are delivered: no updates, no actions, no drawing.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    void setDisplayStats(bool on) { stats_ = on; }

    uint64_t getFrameCount() const { return frame_; }

    // Called by the engine.
    void tick();                 // one logical frame of updates and actions
    void draw(Renderer& renderer);  // the current picture, transitions included

private:
    void beginTransition(Scene* next, int kind, float duration);
    void finishTransition();
    void snapshot(Node* node);

    RefPtr<Scene> running_;
    RefPtr<Scene> overlay_;
    RefPtr<Scene> outgoing_;     // shown during a transition
    RefPtr<Scene> pendingScene_; // replaceScene without transition
    int transitionKind_ = 0;
    double transitionDuration_ = 0;
    double transitionElapsed_ = 0;
    Size designSize_{1136, 640};
    double interval_ = kFrameInterval;
    bool animating_ = true;
    bool stats_ = false;
    uint64_t frame_ = 0;
    std::vector<RefPtr<Node>> walk_;  // reused every frame: no allocation once warm
};

}  // namespace engine

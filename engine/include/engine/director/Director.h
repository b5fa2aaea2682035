// Runs one scene at a time and advances it by fixed logical frames of 1/60 s.
//
// A frame: beginFrame() (the frame counter, a scene replaced without transition), then
// the engine's main-thread tasks, finished loads and touches, then tick(): action steps,
// per-frame updates, the transition's clock and the end-of-frame release of removed
// nodes and scenes. Actions step before updates, so a timer that ends in frame k has taken
// effect before frame k's updates move anything. Updates and actions run over a snapshot of the
// tree taken in drawing order (parent before children, children by z-order then order of addition):
// the outgoing scene of a transition, the running scene, then the overlay scene. Callbacks may add
// or remove nodes safely: a node removed during the frame is skipped for the rest of it, and nodes
// added start in the next frame.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"

namespace engine {

class Renderer;
class Transition;

class Director {
public:
    static constexpr double kFrameInterval = 1.0 / 60.0;

    explicit Director(Size designSize);
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // The first scene, shown at once.
    void runWithScene(const RefPtr<Scene>& scene);
    // Replaces the running scene at the start of the next frame, without a transition.
    void replaceScene(const RefPtr<Scene>& scene);
    // Fades the running scene to black and the new one in from black over `duration` s.
    // The new scene runs (updates, actions) from now on; the old one keeps running until
    // the end, then leaves with clean-up. Touches are dropped meanwhile.
    void replaceSceneWithFade(const RefPtr<Scene>& scene, float duration);
    // Rows of the old picture slide away alternately left and right over `duration` s.
    void replaceSceneWithSplitRows(const RefPtr<Scene>& scene, float duration);

    // The scene being shown; during a transition, the incoming scene.
    Scene* getRunningScene() const { return running_.get(); }
    Scene* getOutgoingScene() const { return outgoing_.get(); }
    bool isInTransition() const { return transition_ != nullptr; }
    bool hasPendingScene() const { return static_cast<bool>(pendingScene_); }

    // A scene of its own that outlives scene changes, drawn over the running scene and
    // given touches before it; the desktop host shows its banner, adverts and videos here.
    // It gets updates and action steps like the running scene, after it.
    Scene* getOverlayScene() const { return overlay_.get(); }

    // Design resolution, fitted exactly to any window (stretched on both axes).
    void setDesignResolution(Size size);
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
    bool isDisplayingStats() const { return stats_; }

    // Frames begun so far; an action started during frame k is first stepped in frame k + 1.
    uint64_t getFrameCount() const { return frame_; }

    // Called by the engine.
    void beginFrame();              // counts the frame, swaps in a pending scene
    void tick();                    // actions, updates, transition clock, releases
    void draw(Renderer& renderer);  // the whole picture, transitions and overlay included

private:
    void adopt(Scene* scene);
    void beginTransition(Scene* next, std::unique_ptr<Transition> transition);
    void finishTransition();
    static void retire(RefPtr<Scene>& scene);
    void snapshot(Node* node);
    void runUpdates();
    void stepActions();

    RefPtr<Scene> running_;
    RefPtr<Scene> overlay_;
    RefPtr<Scene> outgoing_;      // still shown and ticking during a transition
    RefPtr<Scene> pendingScene_;  // replaceScene without transition
    std::unique_ptr<Transition> transition_;
    uint64_t transitionStart_ = 0;  // its clock runs from the frame after this one
    Size designSize_;
    double interval_ = kFrameInterval;
    bool animating_ = true;
    bool stats_ = false;
    uint64_t frame_ = 0;
    std::vector<RefPtr<Node>> walk_;  // reused every frame: no allocation once warm
};

}  // namespace engine

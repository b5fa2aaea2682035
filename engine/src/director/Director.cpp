// Scene changes, the per-frame walk and drawing.
#include "engine/director/Director.h"

#include "director/FadeTransition.h"
#include "director/SplitRowsTransition.h"
#include "engine/render/Renderer.h"

namespace engine {

Director::Director(Size designSize) : overlay_(Scene::create()), designSize_(designSize) {
    overlay_->setContentSize(designSize_);
    overlay_->onEnter();
}

Director::~Director() {
    transition_.reset();
    pendingScene_ = nullptr;
    retire(outgoing_);
    retire(running_);
    retire(overlay_);
    walk_.clear();
}

void Director::setDesignResolution(Size size) {
    designSize_ = size;
    overlay_->setContentSize(size);
}

void Director::retire(RefPtr<Scene>& scene) {
    if (!scene) return;
    RefPtr<Scene> leaving = std::move(scene);
    scene = nullptr;
    if (leaving->isRunning()) leaving->onExit();
    leaving->cleanup();
}

void Director::adopt(Scene* scene) {
    scene->setContentSize(designSize_);
    running_ = RefPtr<Scene>::retain(scene);
    scene->onEnter();
}

void Director::runWithScene(const RefPtr<Scene>& scene) {
    if (!scene) return;
    if (transition_) finishTransition();
    pendingScene_ = nullptr;
    if (running_ == scene) return;
    retire(running_);
    adopt(scene.get());
}

void Director::replaceScene(const RefPtr<Scene>& scene) {
    if (scene) pendingScene_ = scene;
}

void Director::replaceSceneWithFade(const RefPtr<Scene>& scene, float duration) {
    beginTransition(scene.get(), std::make_unique<FadeTransition>(duration, designSize_));
}

void Director::replaceSceneWithSplitRows(const RefPtr<Scene>& scene, float duration) {
    beginTransition(scene.get(), std::make_unique<SplitRowsTransition>(duration, designSize_));
}

void Director::beginTransition(Scene* next, std::unique_ptr<Transition> transition) {
    if (!next || next == running_.get()) return;
    if (!running_) {
        runWithScene(RefPtr<Scene>::retain(next));
        return;
    }
    // A change asked for during another one cuts the first short.
    if (transition_) finishTransition();
    pendingScene_ = nullptr;
    outgoing_ = std::move(running_);
    adopt(next);
    transition_ = std::move(transition);
    transitionStart_ = frame_;
}

void Director::finishTransition() {
    transition_.reset();
    retire(outgoing_);
}

void Director::beginFrame() {
    ++frame_;
    if (!pendingScene_) return;
    RefPtr<Scene> next = std::move(pendingScene_);
    pendingScene_ = nullptr;
    runWithScene(next);
}

void Director::snapshot(Node* node) {
    walk_.push_back(RefPtr<Node>::retain(node));
    for (const RefPtr<Node>& child : node->getChildren()) snapshot(child.get());
}

void Director::runUpdates() {
    for (const RefPtr<Node>& node : walk_)
        if (node->isRunning() && !node->isPaused() && node->isUpdateScheduled())
            node->update(static_cast<float>(kFrameInterval));
}

void Director::stepActions() {
    for (const RefPtr<Node>& node : walk_)
        if (node->isRunning() && !node->isPaused()) node->stepActions(kFrameInterval, frame_);
}

void Director::tick() {
    walk_.clear();
    if (outgoing_) snapshot(outgoing_.get());
    if (running_) snapshot(running_.get());
    snapshot(overlay_.get());
    // Actions before updates: a timer that ends in frame k (a run-in, a pause of the cards)
    // has taken effect by the time frame k's updates move anything, so motion that a timer
    // bounds runs for exactly the timer's length in frames.
    stepActions();
    runUpdates();
    // Like an action, a transition asked for in frame k (say by a button) counts from k + 1.
    if (transition_ && frame_ > transitionStart_) {
        transition_->advance(kFrameInterval);
        if (transition_->isDone()) finishTransition();
    }
    // The snapshot's references are the last ones of nodes removed this frame.
    walk_.clear();
}

void Director::draw(Renderer& renderer) {
    auto* rows = dynamic_cast<SplitRowsTransition*>(transition_.get());
    if (rows && !rows->hasCaptured()) rows->capture(renderer, outgoing_.get());
    renderer.beginFrame(Color3B{0, 0, 0});
    if (transition_)
        transition_->draw(renderer, outgoing_.get(), running_.get());
    else if (running_)
        running_->visit(renderer, Transform::identity(), 255);
    overlay_->visit(renderer, Transform::identity(), 255);
    renderer.endFrame();
}

}  // namespace engine

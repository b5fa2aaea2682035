// The scene-graph node: a reference-counted box with a position, anchor, scale, z-order and
// tag, a list of children, its own actions, an optional per-frame update and touch listeners.
//
// Ownership: a parent's child list holds a reference to each child. Removing a child with
// clean-up stops its actions, its update and its listeners (recursively) before the reference
// is dropped, so no pending callback of a removed node ever runs.
// Order: children are kept sorted by z-order; equal z-orders keep the order of addition.
// Running: a node is "running" while it is in the tree of the scene the director shows; only
// running nodes get updates, action steps, touches and drawing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Action;
class Properties;
class Renderer;
class TouchListener;

class Node : public Ref {
public:
    static RefPtr<Node> create();

    // --- tree ---------------------------------------------------------------------------
    // The parent takes its own reference; pass what makeRef() or a create() function gave.
    void addChild(const RefPtr<Node>& child);
    void addChild(const RefPtr<Node>& child, int zOrder);
    void addChild(const RefPtr<Node>& child, int zOrder, int tag);
    Node* getParent() const { return parent_; }
    // Sorted by z-order, then order of addition. Do not keep iterators across callbacks.
    const std::vector<RefPtr<Node>>& getChildren() const { return children_; }
    Node* getChildByTag(int tag) const;
    // With cleanup the node's (and its descendants') actions, update and listeners stop.
    void removeChild(Node* child, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    // Stops actions, update and listeners of this node and all descendants.
    void cleanup();

    // --- geometry ------------------------------------------------------------------------
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    // Normalised: (0,0) bottom-left, (0.5,0.5) centre. Nodes default to (0,0); sprites,
    // labels and buttons to the centre.
    void setAnchorPoint(Vec2 a);
    Vec2 getAnchorPoint() const { return anchor_; }
    void setContentSize(Size s);
    Size getContentSize() const { return contentSize_; }
    void setScale(float s) {
        setScaleX(s);
        setScaleY(s);
    }
    void setScale(float sx, float sy) {
        setScaleX(sx);
        setScaleY(sy);
    }
    void setScaleX(float sx);
    void setScaleY(float sy);
    float getScale() const { return scaleX_; }  // the x-scale, meaningful when uniform
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return zOrder_; }

    // The content box after anchor, scale and position, in the parent's coordinates.
    Rect getBoundingBox() const;
    Transform nodeToParentTransform() const;
    Transform nodeToWorldTransform() const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    // The bounding box in world (design) coordinates.
    Rect getWorldBoundingBox() const;

    // --- look ----------------------------------------------------------------------------
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    // Opacity multiplies down the tree when drawing.
    void setOpacity(uint8_t o) { opacity_ = o; }
    uint8_t getOpacity() const { return opacity_; }
    void setColor(Color3B c) { color_ = c; }
    Color3B getColor() const { return color_; }
    void setTag(int t) { tag_ = t; }
    int getTag() const { return tag_; }

    // --- actions -------------------------------------------------------------------------
    // The node keeps a reference to the action until it is done or stopped. An action started
    // in frame k gets its first step in frame k + 1; nothing happens at the call itself.
    template <class A>
    A* runAction(const RefPtr<A>& action) {
        runActionShared(action);
        return action.get();
    }
    // Compares pointers only. Anything that remembers an action across frames keeps a
    // WeakRef<Action>, never a raw pointer: a finished action's address may be reused.
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActions();
    size_t getNumberOfRunningActions() const;

    // --- per-frame update ----------------------------------------------------------------
    // update(dt) is called once per frame, dt = 1/60, while the node runs and is not paused.
    void scheduleUpdate() { updateScheduled_ = true; }
    void unscheduleUpdate() { updateScheduled_ = false; }
    bool isUpdateScheduled() const { return updateScheduled_; }
    virtual void update(float dt);

    // Freezes this node's actions and update (not its children's); resume continues them.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }

    // --- touch ---------------------------------------------------------------------------
    // Listeners attached to a node receive touches at scene-graph priority: the topmost node
    // (last drawn) first. The node keeps a reference to the listener.
    void addTouchListener(const RefPtr<TouchListener>& listener);
    void removeTouchListeners();
    const std::vector<RefPtr<TouchListener>>& getTouchListeners() const { return listeners_; }

    // --- lifecycle -----------------------------------------------------------------------
    bool isRunning() const { return running_; }
    // Called parent-first when the node joins the running scene, children-first when it leaves.
    virtual void onEnter();
    virtual void onExit();

    // --- drawing and introspection -------------------------------------------------------
    // Draws this node's own content; children are drawn by visit(). `world` maps content
    // coordinates to design coordinates; `opacity` already includes the ancestors'.
    virtual void draw(Renderer& renderer, const Transform& world, uint8_t opacity);
    void visit(Renderer& renderer, const Transform& parentWorld, uint8_t parentOpacity);
    // The node's class name without namespace ("Sprite", "MainBar").
    virtual std::string className() const;
    // Picture name shown, or empty; label text, or empty. Used by the dump and by scripts.
    virtual std::string shownFrameName() const { return {}; }
    virtual std::string shownText() const { return {}; }
    // Adds the class's own fields to the dump's `props`; subclasses call their base first.
    virtual void describe(Properties& props) const;

    // --- engine internals (director walk) ------------------------------------------------
    // Steps the actions started before `frame`. Actions may be stopped or started, and the
    // node removed, from inside a step: removal from the list waits until the step is over.
    void stepActions(double dt, uint64_t frame);

protected:
    Node();
    ~Node() override;

private:
    struct RunningAction {
        RefPtr<Action> action;
        uint64_t startFrame;  // first stepped in the frame after this one
        bool finished;        // stopped or done; dropped once no step is under way
    };

    void runActionShared(const RefPtr<Action>& action);
    void insertChild(const RefPtr<Node>& child);
    void detachChild(Node* child, bool cleanup);
    void finishAction(RunningAction& entry);
    void dropFinishedActions();

    Node* parent_ = nullptr;
    std::vector<RefPtr<Node>> children_;
    uint64_t nextArrival_ = 0;  // order of addition among this node's children
    uint64_t arrival_ = 0;

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    int zOrder_ = 0;
    int tag_ = -1;
    bool visible_ = true;
    uint8_t opacity_ = 255;
    Color3B color_;

    std::vector<RunningAction> actions_;
    bool steppingActions_ = false;  // removal during a step is deferred
    bool updateScheduled_ = false;
    bool paused_ = false;
    bool running_ = false;
    std::vector<RefPtr<TouchListener>> listeners_;
};

}  // namespace engine

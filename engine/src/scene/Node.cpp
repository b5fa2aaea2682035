// The scene-graph node: tree, geometry, actions, update flag, listeners and drawing.
#include "engine/scene/Node.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/Engine.h"
#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/debug/Properties.h"
#include "engine/input/TouchListener.h"

namespace engine {

namespace {

// Actions started now get their first step in the frame after the current one.
uint64_t currentFrame() {
    // Without a director the stamp is 0, so such an action is first stepped in a frame numbered 1
    // or higher.
    Engine* engine = Engine::currentOrNull();
    Director* director = engine ? engine->directorOrNull() : nullptr;
    return director ? director->getFrameCount() : 0;
}

// Adding 127 rounds to the nearest value: 128 and 127 give (16256 + 127) / 255 = 64, where plain
// division would give 63. A factor of 255 leaves the other unchanged.
uint8_t multiplyOpacity(uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); }

}  // namespace

RefPtr<Node> Node::create() { return RefPtr<Node>::adopt(new Node()); }

Node::Node() = default;

// Children, actions and listeners may outlive the node through other references, so children lose
// their parent pointer, actions are stopped and listeners are switched off.
Node::~Node() {
    // No RefPtr to this may be made here: the count is already zero.
    for (RefPtr<Node>& child : children_) child->parent_ = nullptr;
    for (RunningAction& entry : actions_) entry.action->stop();
    for (RefPtr<TouchListener>& listener : listeners_) listener->setEnabled(false);
}

// --- tree --------------------------------------------------------------------------------

void Node::addChild(const RefPtr<Node>& child) { addChild(child, child ? child->zOrder_ : 0); }

void Node::addChild(const RefPtr<Node>& child, int zOrder) {
    addChild(child, zOrder, child ? child->tag_ : -1);
}

// The z-order and arrival number must be set before insertChild, which sorts by them. onEnter
// comes last, so the child already finds its parent and its place in the list.
void Node::addChild(const RefPtr<Node>& child, int zOrder, int tag) {
    if (!child) {
        logError("addChild: a null child was added to a %s", className().c_str());
        return;
    }
    if (child->parent_ || child.get() == this) {
        logError("addChild: this %s already has a parent; it is not added to the %s",
                 child->className().c_str(), className().c_str());
        return;
    }
    child->zOrder_ = zOrder;
    child->tag_ = tag;
    // Numbers only grow, so a child that is removed and added again goes above its siblings of
    // equal z-order.
    child->arrival_ = nextArrival_++;
    child->parent_ = this;
    insertChild(child);
    if (running_) child->onEnter();
}

// Keeps children_ sorted by z-order, then by arrival, which visit relies on. With z-orders 0, 0,
// 5, a newly added child of z-order 0 goes in at index 2, after its equals.
void Node::insertChild(const RefPtr<Node>& child) {
    auto after = std::upper_bound(
        children_.begin(), children_.end(), child.get(), [](const Node* a, const RefPtr<Node>& b) {
            return a->zOrder_ < b->zOrder_ ||
                   (a->zOrder_ == b->zOrder_ && a->arrival_ < b->arrival_);
        });
    children_.insert(after, child);
}

// Looks at direct children only; where tags repeat, the first in list order is returned, which is
// the lowest z-order.
Node* Node::getChildByTag(int tag) const {
    for (const RefPtr<Node>& child : children_)
        if (child->tag_ == tag) return child.get();
    return nullptr;
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child && child->parent_ == this) detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    RefPtr<Node> keep =
        RefPtr<Node>::retain(child);  // the list's reference goes before we are done with it
    // The child leaves while parent_ is still set, so its onExit and cleanup can still reach the
    // parent.
    if (running_ && child->running_) child->onExit();
    if (cleanup) child->cleanup();
    // onExit may have changed the list, so the child is looked up again.
    auto it = std::find(children_.begin(), children_.end(), keep);
    if (it != children_.end()) children_.erase(it);
    child->parent_ = nullptr;
}

void Node::removeAllChildren(bool cleanup) {
    std::vector<RefPtr<Node>> removed;
    // The list is emptied first, so callbacks that add or remove children here do not disturb the
    // loop, and a child added by one of them stays.
    removed.swap(children_);
    for (RefPtr<Node>& child : removed) {
        if (running_ && child->running_) child->onExit();
        if (cleanup) child->cleanup();
        child->parent_ = nullptr;
    }
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::cleanup() {
    stopAllActions();
    unscheduleUpdate();
    removeTouchListeners();
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->cleanup();
}

// --- geometry ----------------------------------------------------------------------------

void Node::setPosition(Vec2 p) { position_ = p; }
void Node::setAnchorPoint(Vec2 a) { anchor_ = a; }
void Node::setContentSize(Size s) { contentSize_ = s; }
void Node::setScaleX(float sx) { scaleX_ = sx; }
void Node::setScaleY(float sy) { scaleY_ = sy; }

// The arrival number is kept, so among siblings of the new z-order the node is placed by when it
// was added, not put on top.
void Node::setLocalZOrder(int z) {
    if (z == zOrder_) return;
    zOrder_ = z;
    if (!parent_) return;
    // Erasing the list's entry would otherwise drop what may be the last reference before
    // insertChild puts the node back.
    RefPtr<Node> keep = RefPtr<Node>::retain(this);
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), keep));
    parent_->insertChild(keep);
}

// Applied right to left: anchor shift, scale, then position. With size 100 by 50, anchor 0.5, 0.5,
// scale 2 and position 10, 20, the local origin goes to -50, -25, then -100, -50, then -90, -30.
Transform Node::nodeToParentTransform() const {
    const Vec2 anchorPoints(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
    return Transform::translation(position_) * Transform::scaling(scaleX_, scaleY_) *
           Transform::translation(Vec2() - anchorPoints);
}

Transform Node::nodeToWorldTransform() const {
    Transform world = nodeToParentTransform();
    // Each ancestor is multiplied on the left, so the nearest parent's transform is applied before
    // those further up.
    for (const Node* p = parent_; p; p = p->parent_) world = p->nodeToParentTransform() * world;
    return world;
}

Vec2 Node::convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }

Vec2 Node::convertToNodeSpace(Vec2 world) const {
    return nodeToWorldTransform().inverse().apply(world);
}

// The box is in the parent's space; getWorldBoundingBox gives the same rectangle through all
// ancestors.
Rect Node::getBoundingBox() const {
    return nodeToParentTransform().applyToRect(Rect(Vec2(), contentSize_));
}

Rect Node::getWorldBoundingBox() const {
    return nodeToWorldTransform().applyToRect(Rect(Vec2(), contentSize_));
}

// --- actions -----------------------------------------------------------------------------

void Node::runActionShared(const RefPtr<Action>& action) {
    if (!action) {
        logError("runAction: a null action was run on a %s", className().c_str());
        return;
    }
    action->start(this);
    actions_.push_back(RunningAction{action, currentFrame(), false});
}

// Marked before stop() runs, so a call from there back into the stop methods passes over this
// entry. It stays listed until dropFinishedActions.
void Node::finishAction(RunningAction& entry) {
    entry.finished = true;
    entry.action->stop();
}

void Node::dropFinishedActions() {
    // Releasing an action can release what its callbacks captured, this node included.
    RefPtr<Node> keep = RefPtr<Node>::retain(this);
    std::erase_if(actions_, [](const RunningAction& entry) { return entry.finished; });
}

void Node::stopAction(Action* action) {
    for (RunningAction& entry : actions_) {
        if (entry.finished || entry.action.get() != action) continue;
        finishAction(entry);
        break;
    }
    // During stepActions the entry is only marked, because erasing it would shift the indexes that
    // loop is using.
    if (!steppingActions_) dropFinishedActions();
}

// Stops only the first unfinished action with this tag, in the order they were started; others
// with the same tag go on.
void Node::stopActionByTag(int tag) {
    for (RunningAction& entry : actions_) {
        if (entry.finished || entry.action->getTag() != tag) continue;
        finishAction(entry);
        break;
    }
    if (!steppingActions_) dropFinishedActions();
}

void Node::stopAllActions() {
    if (actions_.empty()) return;
    for (size_t i = 0; i < actions_.size(); ++i)
        if (!actions_[i].finished) finishAction(actions_[i]);
    if (!steppingActions_) dropFinishedActions();
}

// Stopped actions can still be listed while a step is under way, so the size of the list would
// count too many.
size_t Node::getNumberOfRunningActions() const {
    return static_cast<size_t>(std::count_if(actions_.begin(), actions_.end(),
                                             [](const RunningAction& e) { return !e.finished; }));
}

void Node::stepActions(double dt, uint64_t frame) {
    // A call made from inside a step returns at once, so no action is stepped twice by nesting.
    if (actions_.empty() || steppingActions_) return;
    RefPtr<Node> keep = RefPtr<Node>::retain(this);
    steppingActions_ = true;
    // Index loop: a step may start actions, which can move the list in memory. Those
    // started now are not stepped until the next frame anyway.
    const size_t count = actions_.size();
    for (size_t i = 0; i < count; ++i) {
        if (actions_[i].finished || actions_[i].startFrame >= frame) continue;
        // The local reference keeps the action alive and reachable even if the list moves during
        // step().
        RefPtr<Action> action = actions_[i].action;
        action->step(dt);
        // The entry is read afresh after the step, which may itself have stopped the action;
        // without the test, stop() would run twice.
        if (!actions_[i].finished && action->isDone()) finishAction(actions_[i]);
    }
    steppingActions_ = false;
    dropFinishedActions();
}

// --- update, touch, lifecycle ----------------------------------------------------------

void Node::update(float) {}

void Node::addTouchListener(const RefPtr<TouchListener>& listener) {
    if (listener) listeners_.push_back(listener);
}

void Node::removeTouchListeners() {
    // Whoever still holds a reference to a listener after the list is cleared finds it switched
    // off.
    for (RefPtr<TouchListener>& listener : listeners_) listener->setEnabled(false);
    listeners_.clear();
}

void Node::onEnter() {
    running_ = true;
    // A child's onEnter may add siblings, which addChild enters at once because running_ is
    // already true; the test keeps them from entering twice.
    for (size_t i = 0; i < children_.size(); ++i)
        if (!children_[i]->running_) children_[i]->onEnter();
}

void Node::onExit() {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->running_) children_[i]->onExit();
    // Cleared last, so while the children leave, this node still counts as running.
    running_ = false;
}

// --- drawing and introspection -----------------------------------------------------------

void Node::draw(Renderer&, const Transform&, uint8_t) {}

void Node::visit(Renderer& renderer, const Transform& parentWorld, uint8_t parentOpacity) {
    if (!visible_) return;
    const Transform world = parentWorld * nodeToParentTransform();
    const uint8_t opacity = multiplyOpacity(parentOpacity, opacity_);
    // One index splits the sorted list around the node's own drawing: with z-orders -1, 0, 3, the
    // first child is drawn beneath it and the other two above it.
    size_t i = 0;
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i)
        children_[i]->visit(renderer, world, opacity);
    draw(renderer, world, opacity);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, world, opacity);
}

std::string Node::className() const {
    // typeid gives the run-time type, so a Label reports itself as such: "engine::Label" is cut to
    // "Label". If demangling fails, the mangled name is used.
    const char* mangled = typeid(*this).name();
    int status = 0;
    // __cxa_demangle returns memory from malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    const size_t colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

// Label and Sprite call this first and then add their own properties.
void Node::describe(Properties& props) const {
    props.add("scaleX", scaleX_);
    props.add("scaleY", scaleY_);
    props.add("anchorX", anchor_.x);
    props.add("anchorY", anchor_.y);
    props.add("actions", static_cast<int>(getNumberOfRunningActions()));
    props.add("updates", updateScheduled_);
}

}  // namespace engine

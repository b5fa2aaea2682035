// Touch routing. Every callback may change the tree, so the walk order is a snapshot of
// references and each node is checked for still running before it hears anything.
#include "engine/input/EventDispatcher.h"

#include "engine/input/TouchListener.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"

namespace engine {

// Queues touches as they are injected and hands them out when dispatchPending runs, after any
// waiting keys. The queue is cut into batches of one phase with no finger twice. A finger that
// goes down is offered to the menus first; if one takes it, the finger's later events go to that
// menu, while unclaimed fingers go together to the touch listeners. touches_ and claimed_ carry
// this from batch to batch until a finger lifts or discardPending forgets it.
void EventDispatcher::injectTouch(Phase phase, int id, Vec2 designPoint) {
    queue_.push_back(Pending{phase, id, designPoint});
}

void EventDispatcher::injectTap(Vec2 p, int id) {
    injectTouch(Phase::Began, id, p);
    injectTouch(Phase::Ended, id, p);
}

// Keeps one entry per name, sorted by falling priority. The same name and priority swaps the
// handler in place, so it keeps its turn; a new priority takes the old entry out first. Insertion
// passes equal priorities: with 10, 5, 5 in the list, another 5 goes last.
void EventDispatcher::setKeyHandler(const std::string& name, KeyHandler handler, int priority) {
    for (KeyEntry& entry : keyHandlers_) {
        if (entry.name == name && entry.priority == priority) {
            entry.handler = std::move(handler);
            return;
        }
    }
    removeKeyHandler(name);
    auto at = keyHandlers_.begin();
    while (at != keyHandlers_.end() && at->priority >= priority) ++at;
    keyHandlers_.insert(at, KeyEntry{name, priority, std::move(handler)});
}

void EventDispatcher::removeKeyHandler(const std::string& name) {
    for (auto it = keyHandlers_.begin(); it != keyHandlers_.end(); ++it) {
        if (it->name == name) {
            keyHandlers_.erase(it);
            return;
        }
    }
}

// Offers a key to the handlers in turn until one returns true. The swap leaves keys_ empty, so
// keys added to it by a handler wait for a later call, unless a scene change drops them.
void EventDispatcher::dispatchKeys(const std::function<bool()>& sceneChanging) {
    dispatchingKeys_.swap(keys_);
    for (Key key : dispatchingKeys_) {
        // A copy per key: a handler may add or remove handlers.
        const std::vector<KeyEntry> handlers = keyHandlers_;
        for (const KeyEntry& entry : handlers) {
            if (entry.handler && entry.handler(key)) break;
        }
        if (sceneChanging && sceneChanging()) {
            keys_.clear();
            break;
        }
    }
    dispatchingKeys_.clear();
}

void EventDispatcher::dispatchPending(Scene* running, Scene* overlay,
                                      const std::function<bool()>& sceneChanging) {
    if (!enabled_) {
        if (hasPending()) discardPending();
        return;
    }
    if (!keys_.empty()) {
        dispatchKeys(sceneChanging);
        // On a scene change dispatchKeys drops just the keys; the waiting touches and the held
        // fingers go here.
        if (sceneChanging && sceneChanging()) {
            discardPending();
            return;
        }
    }
    if (queue_.empty()) return;
    // A handler may replace the running scene and drop its last reference; the walk of
    // the next event must not reach a freed scene.
    const RefPtr<Scene> keepRunning = RefPtr<Scene>::retain(running);
    const RefPtr<Scene> keepOverlay = RefPtr<Scene>::retain(overlay);
    running_ = running;
    overlay_ = overlay;
    // Touches injected by the callbacks wait in queue_ for the next frame.
    dispatching_.swap(queue_);
    for (size_t first = 0; first < dispatching_.size();) {
        const size_t end = batchEnd(first);
        if (dispatching_[first].phase == Phase::Began)
            dispatchBegan(first, end);
        else
            dispatchFollowUp(first, end);
        first = end;
        if (sceneChanging && sceneChanging()) {
            discardPending();
            break;
        }
    }
    dispatching_.clear();
    running_ = overlay_ = nullptr;
}

// Held fingers are forgotten along with the queued events. Claiming menus hear touchCancelled,
// touch listeners hear nothing. A later Moved or Ended for such a finger finds no entry in
// touches_ and is skipped until the finger goes down again.
void EventDispatcher::discardPending() {
    queue_.clear();
    keys_.clear();
    for (auto& [id, touch] : touches_)
        if (Menu* menu = claimOf(id)) menu->touchCancelled(touch);
    touches_.clear();
    claimed_.clear();
}

// Moved 1, Moved 2, Moved 1 gives a batch of two and then a batch of one. Were they joined, finger
// 1's second move would overwrite its first before the listeners heard it.
size_t EventDispatcher::batchEnd(size_t first) const {
    size_t end = first + 1;
    while (end < dispatching_.size() && dispatching_[end].phase == dispatching_[first].phase) {
        bool sameFinger = false;
        for (size_t i = first; i < end; ++i)
            sameFinger |= dispatching_[i].id == dispatching_[end].id;
        if (sameFinger) break;
        ++end;
    }
    return end;
}

void EventDispatcher::dispatchBegan(size_t first, size_t end) {
    collectOrder();
    batch_.clear();
    for (size_t i = first; i < end; ++i) {
        const Pending& event = dispatching_[i];
        if (touches_.count(event.id)) continue;  // a finger cannot go down twice
        Touch& touch = touches_.emplace(event.id, Touch(event.id, event.point)).first->second;
        if (Menu* menu = claimingMenu(touch))
            claimed_[event.id] = WeakRef<Menu>(menu);
        else
            batch_.push_back(&touch);
    }
    // deliver collects the order afresh, since a menu's touchBegan may have changed the tree.
    order_.clear();
    if (!batch_.empty()) deliver(Phase::Began);
}

void EventDispatcher::dispatchFollowUp(size_t first, size_t end) {
    const Phase phase = dispatching_[first].phase;
    const bool lifts = phase != Phase::Moved;
    batch_.clear();
    for (size_t i = first; i < end; ++i) {
        const Pending& event = dispatching_[i];
        auto found = touches_.find(event.id);
        if (found == touches_.end()) continue;  // never went down here, or was cancelled
        Touch& touch = found->second;
        touch.moveTo(event.point);
        // Asks claimed_ and not claimOf: a finger whose menu is gone still counts as claimed, so
        // its events do not reach listeners that never heard it begin.
        if (!claimed_.count(event.id)) {
            batch_.push_back(&touch);
            continue;
        }
        if (Menu* menu = claimOf(event.id)) {
            if (phase == Phase::Moved) menu->touchMoved(touch);
            if (phase == Phase::Ended) menu->touchEnded(touch);
            if (phase == Phase::Cancelled) menu->touchCancelled(touch);
        }
    }
    if (!batch_.empty()) deliver(phase);
    if (!lifts) return;
    // Erasing has to wait until deliver is done, because batch_ points into touches_.
    for (size_t i = first; i < end; ++i) {
        touches_.erase(dispatching_[i].id);
        claimed_.erase(dispatching_[i].id);
    }
    batch_.clear();
}

Menu* EventDispatcher::claimingMenu(Touch& touch) {
    for (size_t i = 0; i < order_.size(); ++i) {
        auto* menu = dynamic_cast<Menu*>(order_[i].get());
        if (menu && menu->isRunning() && menu->touchBegan(touch)) return menu;
    }
    return nullptr;
}

Menu* EventDispatcher::claimOf(int id) const {
    auto found = claimed_.find(id);
    return found == claimed_.end() ? nullptr : found->second.get();
}

void EventDispatcher::deliver(Phase phase) {
    collectOrder();
    for (size_t i = 0; i < order_.size(); ++i) {
        Node& node = *order_[i];
        // Index loop with a fresh bound: a callback may remove this node's listeners.
        for (size_t k = 0; k < node.getTouchListeners().size() && node.isRunning(); ++k) {
            // This reference keeps the listener, and the callback inside it, alive even if the
            // callback removes the listener from its node.
            RefPtr<TouchListener> listener = node.getTouchListeners()[k];
            if (!listener->isEnabled()) continue;
            TouchListener::Callback* callback = nullptr;
            switch (phase) {
            case Phase::Began: callback = &listener->onTouchesBegan; break;
            case Phase::Moved: callback = &listener->onTouchesMoved; break;
            case Phase::Ended: callback = &listener->onTouchesEnded; break;
            case Phase::Cancelled: callback = &listener->onTouchesCancelled; break;
            }
            if (*callback) (*callback)(batch_);
        }
    }
    order_.clear();
}

void EventDispatcher::collectOrder() {
    order_.clear();
    // The overlay is collected first, so its menus can claim a finger before those of the running
    // scene.
    if (overlay_) collect(overlay_);
    if (running_) collect(running_);
}

// Reverse drawing order: children above the node (z >= 0) from the last drawn, the node,
// then the children below it.
void EventDispatcher::collect(Node* node) {
    if (!node->isRunning()) return;
    const auto& children = node->getChildren();
    // Children at z -1, 0 and 2 give the order 2, 0, the node, -1. This relies on the children
    // being sorted by z, as the count stops at the first one that is not negative.
    size_t below = 0;
    while (below < children.size() && children[below]->getLocalZOrder() < 0) ++below;
    for (size_t i = children.size(); i > below; --i) collect(children[i - 1].get());
    if (!node->getTouchListeners().empty() || dynamic_cast<Menu*>(node))
        order_.push_back(RefPtr<Node>::retain(node));
    for (size_t i = below; i > 0; --i) collect(children[i - 1].get());
}

}  // namespace engine

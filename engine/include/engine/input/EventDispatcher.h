// Delivers touches to the running scene at the start of each frame.
//
// Injected touches are queued (from the backend's event pump, a script or a test) and
// dispatched in order at the start of the next frame. For each event the listeners are
// found by walking the scenes in reverse drawing order (topmost first; the overlay scene is
// above the running one): menus first claim the touches that begin on one of their buttons,
// and the remaining touches go, all at once, to the all-at-once listeners in the same order.
// Consecutive events of one phase for different fingers form one batch. A touch claimed by
// a menu stays with it until it ends. While dispatch is disabled (and during scene
// transitions) queued events are dropped and held touches are forgotten: a menu holding one
// lets its button go without firing it, and the listeners hear nothing more of it (its
// later moves and its end are ignored; no cancelled phase is sent for it). A cancelled
// phase reaches the listeners only when one is injected.
//
// Keys are queued the same way and dispatched first in the frame, to the key handlers in
// order of priority (highest first) until one takes the key. A handler acts through the
// same paths as a player's finger, usually by injecting a tap, which is then dispatched in
// the same frame.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/input/Key.h"
#include "engine/input/Touch.h"

namespace engine {

class Menu;
class Node;
class Scene;

class EventDispatcher {
public:
    enum class Phase { Began, Moved, Ended, Cancelled };

    void injectTouch(Phase phase, int id, Vec2 designPoint);
    void injectTouchBegan(int id, Vec2 p) { injectTouch(Phase::Began, id, p); }
    void injectTouchMoved(int id, Vec2 p) { injectTouch(Phase::Moved, id, p); }
    void injectTouchEnded(int id, Vec2 p) { injectTouch(Phase::Ended, id, p); }
    // A press and a release at the same point, dispatched in the same frame.
    void injectTap(Vec2 p, int id = 0);

    // Returns true when the key was taken; a key nobody takes does nothing.
    using KeyHandler = std::function<bool(Key)>;
    void injectKey(Key key) { keys_.push_back(key); }
    // One handler per name: setting a name again replaces its handler, so a hook that
    // runs twice installs it once. Handlers of equal priority hear keys in the order they
    // were first set.
    void setKeyHandler(const std::string& name, KeyHandler handler, int priority = 0);
    void removeKeyHandler(const std::string& name);

    // What the next frame will dispatch, for a recorder: keys first, then touches, in order.
    struct PendingTouch {
        Phase phase;
        int id;
        Vec2 point;
    };
    const std::vector<Key>& pendingKeys() const { return keys_; }
    const std::vector<PendingTouch>& pendingTouches() const { return queue_; }

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool hasPending() const { return !queue_.empty() || !keys_.empty(); }
    size_t touchesDown() const { return touches_.size(); }

    // Called by the engine at the start of a frame; the overlay (may be null) comes first.
    // When `sceneChanging` turns true after an event (a handler started a change of
    // screen), the rest of the queue is dropped as during the transition itself.
    void dispatchPending(Scene* running, Scene* overlay = nullptr,
                         const std::function<bool()>& sceneChanging = {});
    // Drops queued events and keys and forgets held touches (scene transitions).
    void discardPending();

private:
    using Pending = PendingTouch;
    struct KeyEntry {
        std::string name;
        int priority;
        KeyHandler handler;
    };
    void dispatchKeys(const std::function<bool()>& sceneChanging);
    size_t batchEnd(size_t first) const;
    void dispatchBegan(size_t first, size_t end);
    void dispatchFollowUp(size_t first, size_t end);
    Menu* claimingMenu(Touch& touch);
    Menu* claimOf(int id) const;
    void deliver(Phase phase);
    void collectOrder();
    void collect(Node* node);

    bool enabled_ = true;
    Scene* running_ = nullptr;  // valid only while dispatching
    Scene* overlay_ = nullptr;
    std::vector<Pending> queue_;
    std::vector<Pending> dispatching_;
    std::vector<Key> keys_;
    std::vector<Key> dispatchingKeys_;
    std::vector<KeyEntry> keyHandlers_;
    std::map<int, Touch> touches_;          // touches currently down
    std::map<int, WeakRef<Menu>> claimed_;  // touch id -> menu that took it
    std::vector<RefPtr<Node>> order_;       // reused between events: topmost first
    std::vector<Touch*> batch_;             // reused: the touches handed to listeners
};

}  // namespace engine

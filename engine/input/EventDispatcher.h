// Delivers touches to the running scene at the start of each frame.
//
// Injected touches are queued (from the backend's event pump, a script or a test) and
// dispatched in order at the start of the next frame. For each event the listeners are
// found by walking the running scene in reverse drawing order (topmost first): menus first
// claim the touches that begin on one of their buttons, and the remaining touches go, all
// at once, to the all-at-once listeners in the same order. A touch claimed by a menu stays
// with it until it ends. Dispatch is disabled during scene transitions.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "base/Geometry.h"
#include "base/Ref.h"
#include "input/Touch.h"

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

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool hasPending() const { return !queue_.empty(); }

    // Called by the engine at the start of a frame.
    void dispatchPending(Scene* running);

private:
    struct Pending {
        Phase phase;
        int id;
        Vec2 point;
    };
    void dispatch(Scene* running, const Pending& event);
    void collect(Node* node);

    bool enabled_ = true;
    std::vector<Pending> queue_;
    std::vector<Pending> dispatching_;
    std::map<int, Touch> touches_;        // touches currently down
    std::map<int, WeakRef<Menu>> claimed_;  // touch id -> menu that took it
    std::vector<RefPtr<Node>> order_;    // reused between events: topmost first
};

}  // namespace engine

// Every node the monkey has seen on screen, held weakly, with its screen: whether a released
// screen took all its nodes along, and how many nodes live that the overlay does not show
// (the engine keeps no count of live nodes; a node once seen on screen that leaks stays here).
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/ScreenProbe.h"
#include "engine/base/Ref.h"
#include "monkey/Violation.h"

namespace engine {
class Director;
class Node;
class Scene;
}  // namespace engine

namespace monkey {

class NodeCensus {
public:
    // Records every node of the outgoing, running and overlay scenes; a running scene not
    // seen before opens a new screen. Returns a child whose parent link is wrong, if any.
    std::optional<Violation> survey(const engine::Director& director);
    // At the end of a frame a screen that is neither running nor outgoing must be gone,
    // its scene, its layer and every node ever seen in it.
    std::optional<Violation> checkReleased(const engine::Director& director);

    // Nodes seen at some time and still alive, less those the overlay shows now.
    size_t liveNodes() const;
    // Screens opened so far, by which screen each was.
    const std::map<app::ScreenProbe::Screen, long>& visits() const { return visits_; }
    static std::string describe(const engine::Node& node);

private:
    struct Seen {
        engine::WeakRef<engine::Node> node;
        uint64_t screen;  // 0: the overlay
    };
    struct Screen {
        uint64_t serial;
        std::string name;
        const engine::Scene* address;  // compared only
        engine::WeakRef<engine::Scene> scene;
        engine::WeakRef<engine::Node> layer;
    };

    uint64_t screenFor(engine::Scene* scene);
    void walk(engine::Node& node, uint64_t screen, std::optional<Violation>& broken, size_t& count);
    std::optional<Violation> releasedStillAlive(const Screen& screen) const;
    void forgetScreen(uint64_t serial);
    void pruneDead();

    std::unordered_map<const engine::Node*, Seen> seen_;
    std::vector<Screen> screens_;
    std::map<app::ScreenProbe::Screen, long> visits_;
    uint64_t nextSerial_ = 1;
    size_t overlayShown_ = 0;
    size_t pruneAt_ = 4096;
};

}  // namespace monkey

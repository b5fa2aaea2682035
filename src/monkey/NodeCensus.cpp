// The census of nodes seen on screen.
#include "monkey/NodeCensus.h"

#include <algorithm>

#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace monkey {
namespace {

// Searches the descendants depth first and returns the first text found, or an empty string. The
// node's own text is not looked at; `describe` has tried that before it calls this.
std::string firstText(const engine::Node& node) {
    for (const auto& child : node.getChildren()) {
        if (std::string words = child->shownText(); !words.empty()) return words;
        if (std::string words = firstText(*child); !words.empty()) return words;
    }
    return {};
}

engine::Node* layerOf(engine::Scene& scene) {
    const auto& children = scene.getChildren();
    return children.empty() ? nullptr : children.front().get();
}

}  // namespace

std::string NodeCensus::describe(const engine::Node& node) {
    std::string text = node.className();
    if (const std::string frame = node.shownFrameName(); !frame.empty())
        text += " \"" + frame + "\"";
    if (const std::string shown = node.shownText(); !shown.empty())
        text += " text \"" + shown + "\"";
    // A tag of -1 is left out of the description.
    if (node.getTag() != -1) text += " tag " + std::to_string(node.getTag());
    // A text button shows its words through a descendant.
    if (node.shownFrameName().empty() && node.shownText().empty())
        if (const std::string words = firstText(node); !words.empty()) text += " \"" + words + "\"";
    return text;
}

// Returns the serial of the scene's screen, opening a new screen on first sight. An entry matches
// only while its weak reference still yields this scene, so a new scene at a freed address gets
// its own serial and its own visit.
uint64_t NodeCensus::screenFor(engine::Scene* scene) {
    for (const Screen& s : screens_)
        if (s.address == scene && s.scene.get() == scene) return s.serial;
    engine::Node* layer = layerOf(*scene);
    const std::string name = layer ? layer->className() : std::string("empty scene");
    screens_.push_back({nextSerial_, name, scene, engine::WeakRef<engine::Scene>(scene),
                        engine::WeakRef<engine::Node>(layer)});
    ++visits_[app::ScreenProbe::screenOf(scene)];
    return nextSerial_++;
}

// Records the node and everything below it under `screen`, adding each to `count`. Only the first
// wrong parent link is kept in `broken`, but the walk goes on so that the census stays complete.
void NodeCensus::walk(engine::Node& node, uint64_t screen, std::optional<Violation>& broken,
                      size_t& count) {
    ++count;
    auto it = seen_.find(&node);
    if (it == seen_.end() || it->second.node.get() != &node) {
        // A dead entry at this address belonged to a node that is gone; the new one replaces it.
        seen_.insert_or_assign(&node, Seen{engine::WeakRef<engine::Node>(&node), screen});
    } else {
        // A node that has moved belongs to the screen where it was last seen, so the release of
        // its former screen does not report it.
        it->second.screen = screen;
    }
    for (const engine::RefPtr<engine::Node>& child : node.getChildren()) {
        if (child->getParent() != &node && !broken)
            broken = Violation{"tree links consistent", describe(*child) + " is a child of " +
                                                            describe(node) +
                                                            " but names another parent"};
        walk(*child, screen, broken, count);
    }
}

std::optional<Violation> NodeCensus::survey(const engine::Director& director) {
    std::optional<Violation> broken;
    size_t count = 0;
    // The outgoing scene is walked before the running one, so a node found in the running scene
    // ends up with that screen.
    for (engine::Scene* scene : {director.getOutgoingScene(), director.getRunningScene()})
        if (scene) walk(*scene, screenFor(scene), broken, count);
    // Cleared first, so that without an overlay `liveNodes` subtracts nothing. Serial 0 is free
    // for the overlay because screens are numbered from 1.
    overlayShown_ = 0;
    if (engine::Scene* overlay = director.getOverlayScene())
        walk(*overlay, 0, broken, overlayShown_);
    if (seen_.size() > pruneAt_) pruneDead();
    return broken;
}

// Works on the screens that `survey` opened. One no longer shown is first searched for survivors
// and only then forgotten, because the search needs its entries in `seen_`.
std::optional<Violation> NodeCensus::checkReleased(const engine::Director& director) {
    for (size_t i = 0; i < screens_.size();) {
        const Screen& screen = screens_[i];
        const bool shown = screen.scene.get() && (screen.address == director.getRunningScene() ||
                                                  screen.address == director.getOutgoingScene());
        if (shown) {
            ++i;
            continue;
        }
        if (auto alive = releasedStillAlive(screen)) return alive;
        forgetScreen(screen.serial);
        // The next screen moves into slot `i`, so the index stays where it is.
        screens_.erase(screens_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return std::nullopt;
}

// Looks from the outside in, at the scene, then its layer, then the nodes last seen in it, so a
// leaked scene is reported as such and not as one of its nodes. `seen_` is unordered, so which of
// several surviving nodes gets named is not fixed.
std::optional<Violation> NodeCensus::releasedStillAlive(const Screen& screen) const {
    const std::string which = screen.name + " (screen #" + std::to_string(screen.serial) + ")";
    const char* rule = "no node reachable after its screen was released";
    if (engine::Scene* scene = screen.scene.get())
        return Violation{rule, "the scene of " + which + " was released but is alive, " +
                                   std::to_string(scene->referenceCount()) + " reference(s)"};
    if (engine::Node* layer = screen.layer.get())
        return Violation{rule, "the layer of " + which + " outlived its scene, " +
                                   std::to_string(layer->referenceCount()) + " reference(s)"};
    for (const auto& [address, seen] : seen_) {
        if (seen.screen != screen.serial) continue;
        if (engine::Node* node = seen.node.get())
            return Violation{rule,
                             describe(*node) + " of " + which + " outlived its screen, " +
                                 std::to_string(node->referenceCount()) + " reference(s)" +
                                 (node->getParent() ? ", parent " + describe(*node->getParent())
                                                    : std::string(", no parent"))};
    }
    return std::nullopt;
}

void NodeCensus::forgetScreen(uint64_t serial) {
    for (auto it = seen_.begin(); it != seen_.end();) {
        if (it->second.screen == serial)
            it = seen_.erase(it);
        else
            ++it;
    }
}

void NodeCensus::pruneDead() {
    for (auto it = seen_.begin(); it != seen_.end();) {
        if (!it->second.node)
            it = seen_.erase(it);
        else
            ++it;
    }
    // Doubling the survivors spaces out the sweeps as the census grows: 3000 live entries set the
    // next limit at 6000, while 1000 leave it at the floor of 4096.
    pruneAt_ = std::max<size_t>(4096, seen_.size() * 2);
}

size_t NodeCensus::liveNodes() const {
    const size_t alive =
        static_cast<size_t>(std::count_if(seen_.begin(), seen_.end(), [](const auto& entry) {
            return static_cast<bool>(entry.second.node);
        }));
    // Nodes may have died since the last survey counted the overlay. The `min` keeps the unsigned
    // result from wrapping: 5 alive against 8 counted gives 0.
    return alive - std::min(alive, overlayShown_);
}

}  // namespace monkey

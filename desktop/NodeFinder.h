// Finds nodes on screen the way a player's eye would: the topmost visible node that shows a
// picture or a text, and the buttons inside a node.
#pragma once

#include <optional>
#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class Director;
class ImageButton;
class Node;
}  // namespace engine

namespace desktop {

class NodeFinder {
public:
    // The overlay first (it is drawn on top), then the running scene.
    static const engine::Node* topmostShowing(const engine::Director& director, const std::string& frameOrText);
    static const engine::Node* topmostShowing(const engine::Node& root, const std::string& frameOrText);
    static std::optional<engine::Vec2> centreOf(const engine::Node* node);
    // Enabled, visible buttons below `node`.
    static engine::ImageButton* buttonWithTag(const engine::Node& node, int tag);
    // The one drawn last, so a panel's own button wins over a full-screen blocker below it.
    static engine::ImageButton* topmostButton(const engine::Node& node);
    static bool isShown(const engine::Node& node);  // it and every ancestor visible
};

}  // namespace desktop

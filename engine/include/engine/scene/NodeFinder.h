// Finds nodes on screen the way a player's eye would: the topmost visible node that shows a
// picture or a text, and the buttons inside a node. Scripts, bots and key controls press
// what a player would see.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class Director;
class ImageButton;
class Node;

class NodeFinder {
public:
    // The overlay first (it is drawn on top), then the running scene.
    static const Node* topmostShowing(const Director& director, const std::string& frameOrText);
    static const Node* topmostShowing(const Node& root, const std::string& frameOrText);
    static std::optional<Vec2> centreOf(const Node* node);
    // Enabled, visible buttons below `node`.
    static ImageButton* buttonWithTag(const Node& node, int tag);
    // Enabled, visible buttons below `node`, in drawing order.
    static std::vector<ImageButton*> buttonsIn(const Node& node);
    // Every visible node below `root` (itself included) showing that picture or text.
    static std::vector<const Node*> allShowing(const Node& root, const std::string& frameOrText);
    // The one drawn last, so a panel's own button wins over a full-screen blocker below it.
    static ImageButton* topmostButton(const Node& node);
    static bool isShown(const Node& node);  // it and every ancestor visible
};

}  // namespace engine

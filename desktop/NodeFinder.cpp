// Node look-ups for scripts and the autoplay bot.
#include "desktop/NodeFinder.h"

#include "engine/director/Director.h"
#include "engine/scene/ImageButton.h"
#include "engine/scene/Node.h"

namespace desktop {
namespace {

// Reverse drawing order: later children over earlier ones, a node over its negative-z
// children and under its others.
const engine::Node* search(const engine::Node& node, const std::string& name) {
    // Goes front to back and stops at the first hit: children with z of 0 or more from last to
    // first, then the node itself, then the negative ones. This relies on the children being kept
    // in drawing order.
    const auto& children = node.getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if ((*it)->getLocalZOrder() < 0) continue;
        if (const auto* hit = search(**it, name)) return hit;
    }
    // Visibility is part of the match, so a hidden node with the right name does not end the
    // search, and a shown one behind it can still be found.
    if ((node.shownFrameName() == name || node.shownText() == name) && NodeFinder::isShown(node)) return &node;
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if ((*it)->getLocalZOrder() >= 0) continue;
        if (const auto* hit = search(**it, name)) return hit;
    }
    return nullptr;
}

template <class Pred>
engine::ImageButton* findButton(const engine::Node& node, const Pred& pred) {
    for (const auto& child : node.getChildren()) {
        // A child is tested before its own descendants, and the starting node is not tested. The
        // predicate runs last, so it sees shown buttons only.
        if (auto* b = dynamic_cast<engine::ImageButton*>(child.get()); b && NodeFinder::isShown(*b) && pred(*b)) return b;
        if (auto* b = findButton(*child, pred)) return b;
    }
    return nullptr;
}

}  // namespace

bool NodeFinder::isShown(const engine::Node& node) {
    for (const engine::Node* n = &node; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

const engine::Node* NodeFinder::topmostShowing(const engine::Node& root, const std::string& name) {
    return search(root, name);
}

const engine::Node* NodeFinder::topmostShowing(const engine::Director& director, const std::string& name) {
    // A hit in the overlay wins over one in the running scene. Either scene may be null.
    for (const engine::Node* root : {static_cast<const engine::Node*>(director.getOverlayScene()),
                                     static_cast<const engine::Node*>(director.getRunningScene())}) {
        if (!root) continue;
        if (const auto* hit = search(*root, name)) return hit;
    }
    return nullptr;
}

std::optional<engine::Vec2> NodeFinder::centreOf(const engine::Node* node) {
    if (!node) return std::nullopt;
    const engine::Rect box = node->getWorldBoundingBox();
    return engine::Vec2(box.midX(), box.midY());
}

engine::ImageButton* NodeFinder::buttonWithTag(const engine::Node& node, int tag) {
    // A disabled button with the same tag is passed over and the search goes on to the next.
    return findButton(node, [tag](const engine::ImageButton& b) { return b.getTag() == tag && b.isEnabled(); });
}

engine::ImageButton* NodeFinder::topmostButton(const engine::Node& node) {
    engine::ImageButton* last = nullptr;
    // The predicate always answers false, so the walk visits every shown button and the last
    // enabled one stays in the variable.
    findButton(node, [&last](const engine::ImageButton& b) {
        if (b.isEnabled()) last = const_cast<engine::ImageButton*>(&b);
        return false;
    });
    return last;
}

}  // namespace desktop

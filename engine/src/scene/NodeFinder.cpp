// Node look-ups for scripts, bots and key controls.
#include "engine/scene/NodeFinder.h"

#include "engine/director/Director.h"
#include "engine/scene/ImageButton.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// Reverse drawing order: later children over earlier ones, a node over its negative-z
// children and under its others.
const Node* search(const Node& node, const std::string& name) {
    const auto& children = node.getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if ((*it)->getLocalZOrder() < 0) continue;
        if (const auto* hit = search(**it, name)) return hit;
    }
    // Visibility is checked only on a match, and a hidden match does not end the search: its
    // remaining children and siblings are still tried.
    if ((node.shownFrameName() == name || node.shownText() == name) && NodeFinder::isShown(node))
        return &node;
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if ((*it)->getLocalZOrder() >= 0) continue;
        if (const auto* hit = search(**it, name)) return hit;
    }
    return nullptr;
}

// Walks the tree in list order, a parent before its children, and returns the first shown button
// that pred accepts. A refused button's own children are searched too.
template <class Pred>
ImageButton* findButton(const Node& node, const Pred& pred) {
    for (const auto& child : node.getChildren()) {
        if (auto* b = dynamic_cast<ImageButton*>(child.get());
            b && NodeFinder::isShown(*b) && pred(*b))
            return b;
        if (auto* b = findButton(*child, pred)) return b;
    }
    return nullptr;
}

}  // namespace

// Climbs to the top of the tree, past whatever node a search started from, so a hidden ancestor
// above that root also counts.
bool NodeFinder::isShown(const Node& node) {
    for (const Node* n = &node; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

const Node* NodeFinder::topmostShowing(const Node& root, const std::string& name) {
    return search(root, name);
}

const Node* NodeFinder::topmostShowing(const Director& director, const std::string& name) {
    // The overlay comes first, so a match there wins over one in the running scene.
    for (const Node* root : {static_cast<const Node*>(director.getOverlayScene()),
                             static_cast<const Node*>(director.getRunningScene())}) {
        if (!root) continue;
        if (const auto* hit = search(*root, name)) return hit;
    }
    return nullptr;
}

std::optional<Vec2> NodeFinder::centreOf(const Node* node) {
    if (!node) return std::nullopt;
    const Rect box = node->getWorldBoundingBox();
    return Vec2(box.midX(), box.midY());
}

// Disabled buttons are passed over, so an enabled one further on with the same tag can still be
// found.
ImageButton* NodeFinder::buttonWithTag(const Node& node, int tag) {
    return findButton(node,
                      [tag](const ImageButton& b) { return b.getTag() == tag && b.isEnabled(); });
}

std::vector<ImageButton*> NodeFinder::buttonsIn(const Node& node) {
    std::vector<ImageButton*> buttons;
    // The predicate collects and then refuses each button, which makes findButton walk the whole
    // tree and not stop at the first. The cast only removes the const added by the predicate's
    // parameter.
    findButton(node, [&buttons](const ImageButton& b) {
        if (b.isEnabled()) buttons.push_back(const_cast<ImageButton*>(&b));
        return false;
    });
    return buttons;
}

// The result lists a node before its children, even negative-z children that are drawn beneath it.
std::vector<const Node*> NodeFinder::allShowing(const Node& root, const std::string& name) {
    std::vector<const Node*> found;
    if ((root.shownFrameName() == name || root.shownText() == name) && isShown(root))
        found.push_back(&root);
    for (const auto& child : root.getChildren()) {
        const std::vector<const Node*> below = allShowing(*child, name);
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}

// Takes the last button of the walk; of two childless sibling buttons that is the one with the
// higher z-order, or the later added at a tie.
ImageButton* NodeFinder::topmostButton(const Node& node) {
    const std::vector<ImageButton*> buttons = buttonsIn(node);
    return buttons.empty() ? nullptr : buttons.back();
}

}  // namespace engine

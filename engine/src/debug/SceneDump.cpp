// The scene tree as JSON, keys in the documented order so that dumps read and diff well.
#include "engine/debug/SceneDump.h"

#include <nlohmann/json.hpp>

#include "engine/debug/Properties.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// An empty string and an absent one both come out as null, so a reader of the dump cannot tell
// them apart.
Json textOrNull(const std::string& text) { return text.empty() ? Json(nullptr) : Json(text); }

Json propsOf(const Node& node) {
    Properties props;
    node.describe(props);
    Json out = Json::object();
    // Visiting stores each value under its own type, so a number stays a JSON number instead of
    // becoming text.
    for (const auto& [name, value] : props.values())
        // An init-capture: clang 14, which builds the fuzzers, cannot capture a binding.
        std::visit([&out, &key = name](const auto& v) { out[key] = v; }, value);
    return out;
}

// Recurses depth first, one call level per tree level; the ordered JSON type writes keys as first
// assigned, so moving a line here changes the output.
Json nodeJson(const Node& node) {
    const Rect box = node.getWorldBoundingBox();
    Json out = Json::object();
    out["class"] = node.className();
    out["frame"] = textOrNull(node.shownFrameName());
    out["text"] = textOrNull(node.shownText());
    out["x"] = node.getPositionX();
    out["y"] = node.getPositionY();
    // Flattened to x, y, width, height: origin (10, 20) with size 30 by 40 gives [10, 20, 30, 40].
    out["box"] = Json::array({box.origin.x, box.origin.y, box.size.width, box.size.height});
    out["z"] = node.getLocalZOrder();
    out["tag"] = node.getTag();
    out["visible"] = node.isVisible();
    out["opacity"] = node.getOpacity();
    out["paused"] = node.isPaused();
    out["props"] = propsOf(node);
    Json children = Json::array();
    for (const RefPtr<Node>& child : node.getChildren()) children.push_back(nodeJson(*child));
    out["children"] = std::move(children);
    return out;
}

}  // namespace

std::string SceneDump::dumpRunningScene(const Director& director, int indent) {
    const Scene* scene = director.getRunningScene();
    Json out = Json::object();
    out["frame"] = director.getFrameCount();
    // Names the class of the scene's first child, not of the scene itself; without a running scene
    // or children it is null.
    if (scene && !scene->getChildren().empty())
        out["scene"] = scene->getChildren().front()->className();
    else
        out["scene"] = nullptr;
    out["root"] = scene ? nodeJson(*scene) : Json(nullptr);
    // A negative indent gives a single line; text that is not valid UTF-8 makes the JSON library
    // throw here.
    return out.dump(indent);
}

std::string SceneDump::dumpNode(const Node& node, int indent) {
    return nodeJson(node).dump(indent);
}

}  // namespace engine

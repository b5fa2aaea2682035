// Reading scene dumps.
#include "DumpedScene.h"

#include <fstream>
#include <stdexcept>

namespace {

// Turns a dump file into a JSON tree and answers questions about it. DumpedScene::load checks the
// tree's basic shape once, and the other methods rely on that. The searches by class, frame and
// text each hand a test to shown, which walks the tree from its root with collect. The nodes they
// return point into root_, so they must not outlive the DumpedScene.
void collect(const nlohmann::json& node, const std::function<bool(const nlohmann::json&)>& match,
             std::vector<const nlohmann::json*>& out) {
    // Leaves the whole branch: a visible child of a hidden parent is not shown. A node without the
    // key counts as hidden.
    if (!node.value("visible", false)) return;
    // Added before its children are visited, so parents precede their children in the result.
    if (match(node)) out.push_back(&node);
    for (const auto& child : node.at("children")) collect(child, match, out);
}

bool textIs(const nlohmann::json& value, const std::string& text) {
    // A null or other non-string value simply does not match, instead of throwing.
    return value.is_string() && value.get<std::string>() == text;
}

}  // namespace

DumpedScene DumpedScene::load(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path.string() + ": no dump was written");
    DumpedScene d;
    d.name_ = path.filename().string();
    try {
        d.root_ = Json::parse(in);
    } catch (const Json::exception& e) {
        throw std::runtime_error(path.string() + ": not JSON: " + e.what());
    }
    // The order matters: each test makes the at() calls after it possible. Passing them all is
    // what lets layer() take the first child without a check.
    if (!d.root_.contains("root") || !d.root_.at("root").is_object() ||
        !d.root_.at("root").contains("children") || d.root_.at("root").at("children").empty()) {
        throw std::runtime_error(path.string() + ": no running scene with a layer in the dump");
    }
    return d;
}

std::string DumpedScene::screen() const {
    return root_.at("scene").is_string() ? root_.at("scene").get<std::string>() : "(none)";
}

long DumpedScene::frame() const { return root_.at("frame").get<long>(); }

const DumpedScene::Json& DumpedScene::layer() const { return root_.at("root").at("children")[0]; }

const DumpedScene::Json& DumpedScene::prop(const std::string& key) const {
    const Json& props = layer().at("props");
    if (!props.contains(key))
        throw std::runtime_error(name_ + ": the " + screen() + " layer has no prop " + key);
    return props.at(key);
}

std::vector<const DumpedScene::Json*> DumpedScene::shown(
    const std::function<bool(const Json&)>& match) const {
    std::vector<const Json*> out;
    collect(root_.at("root"), match, out);
    return out;
}

std::vector<const DumpedScene::Json*> DumpedScene::shownWithClass(
    const std::string& className) const {
    return shown([&](const Json& n) { return textIs(n.at("class"), className); });
}

std::vector<const DumpedScene::Json*> DumpedScene::shownWithFrame(const std::string& frame) const {
    return shown([&](const Json& n) { return textIs(n.at("frame"), frame); });
}

std::vector<const DumpedScene::Json*> DumpedScene::shownWithText(const std::string& text) const {
    return shown([&](const Json& n) { return textIs(n.at("text"), text); });
}

const DumpedScene::Json& DumpedScene::only(const std::string& className) const {
    const auto nodes = shownWithClass(className);
    // None and several are both errors, so a check cannot silently look at the wrong node.
    if (nodes.size() != 1) {
        throw std::runtime_error(name_ + ": " + std::to_string(nodes.size()) + " shown " +
                                 className + " nodes, expected one");
    }
    return *nodes.front();
}

std::vector<std::string> DumpedScene::framesOf(const std::string& className) const {
    std::vector<std::string> frames;
    for (const Json* n : shownWithClass(className)) {
        // The placeholder keeps one entry per node, so positions match those of shownWithClass.
        frames.push_back(n->at("frame").is_string() ? n->at("frame").get<std::string>() : "(none)");
    }
    return frames;
}

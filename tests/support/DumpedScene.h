// A scene dump written by the program's `dump` command, read back for checks: which screen
// runs, the screen layer's props, and the nodes a player can see, found by class, picture
// or text.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class DumpedScene {
public:
    using Json = nlohmann::json;

    // Throws std::runtime_error naming the file when it is missing or not a dump.
    static DumpedScene load(const std::filesystem::path& path);

    const std::string& name() const { return name_; }  // the file name, for messages
    std::string screen() const;                        // class of the scene's top layer
    long frame() const;
    const Json& layer() const;                       // the screen's layer node
    const Json& prop(const std::string& key) const;  // a prop of the screen's layer

    // Nodes that are visible together with all their ancestors, in drawing order.
    std::vector<const Json*> shown(const std::function<bool(const Json&)>& match) const;
    std::vector<const Json*> shownWithClass(const std::string& className) const;
    std::vector<const Json*> shownWithFrame(const std::string& frame) const;
    std::vector<const Json*> shownWithText(const std::string& text) const;
    // The shown node of that class; an error naming the file when there is not exactly one.
    const Json& only(const std::string& className) const;
    // The frame names of the shown nodes of a class, in drawing order.
    std::vector<std::string> framesOf(const std::string& className) const;

private:
    std::string name_;
    Json root_;
};

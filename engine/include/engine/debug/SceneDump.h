// The running scene as JSON, for tests and scripts:
// {"frame": N, "scene": "<class of the scene's top layer>", "root": NODE} with
// NODE = {"class", "frame", "text", "x", "y", "box": [x, y, w, h], "z", "tag", "visible",
//         "opacity", "paused", "props": {..}, "children": [NODE, ..]};
// "box" is the bounding box in design coordinates, "x"/"y" the position in the parent,
// "frame"/"text" null when the node shows none.
#pragma once

#include <string>

namespace engine {

class Director;
class Node;

class SceneDump {
public:
    static std::string dumpRunningScene(const Director& director, int indent = -1);
    static std::string dumpNode(const Node& node, int indent = -1);
};

}  // namespace engine

// The running scene kept for a person or a test to look at: its picture as PNG, its node
// tree as JSON.
#pragma once

#include <string>

namespace engine {
class Engine;
}  // namespace engine

namespace automation {

class SceneCapture {
public:
    // Both draw or read the frame as it stands. Throw engine::ResourceError naming the file
    // ("shot" or "dump") when it cannot be written.
    static void saveShot(engine::Engine& engine, const std::string& path);
    static void dump(engine::Engine& engine, const std::string& path);
};

}  // namespace automation

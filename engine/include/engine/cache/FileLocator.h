// Turns resource names ("res/ui_play.png", "fonts/wendy.ttf") into paths under the
// resource folder, and names the writable folder (settings, screenshots, leaderboard).
#pragma once

#include <cstddef>
#include <string>

namespace engine {

class FileLocator {
public:
    FileLocator(std::string resourceDir, std::string writableDir);

    // Absolute names are kept; others are looked up under the resource folder.
    std::string fullPath(const std::string& name) const;
    bool exists(const std::string& name) const;
    // Reads a whole asset of at most `maxBytes` through the backend's file streams; throws
    // ResourceError naming it and `askedBy` when it cannot.
    std::string readText(const std::string& name, const std::string& askedBy,
                         size_t maxBytes) const;

    const std::string& resourceDir() const { return resourceDir_; }
    // Ends with '/'; created on construction if missing.
    const std::string& writableDir() const { return writableDir_; }
    std::string writablePath(const std::string& fileName) const { return writableDir_ + fileName; }

private:
    std::string resourceDir_;
    std::string writableDir_;
};

}  // namespace engine

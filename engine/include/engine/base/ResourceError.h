// Thrown for assets that cannot be used: a missing or unreadable picture, sheet, font or
// sound, a malformed list file, a frame that an animation needs but no sheet registered.
#pragma once

#include <stdexcept>
#include <string>

namespace engine {

class ResourceError : public std::runtime_error {
public:
    // `what` names the file or frame; `askedBy` names the caller that needed it.
    ResourceError(const std::string& what, const std::string& askedBy, const std::string& reason)
        : std::runtime_error("resource error: " + what + " (asked by " + askedBy + "): " + reason),
          resource_(what) {}
    const std::string& resource() const { return resource_; }

private:
    std::string resource_;
};

}  // namespace engine

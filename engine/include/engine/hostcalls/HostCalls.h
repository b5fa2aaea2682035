// Calls into the host application: a static void method found by class path, method name
// and signature, called with string and int arguments in order. A method the host does not
// provide makes the call do nothing.
#pragma once

#include <string>
#include <variant>
#include <vector>

namespace engine {

using HostArg = std::variant<std::string, int>;

class HostCalls {
public:
    virtual ~HostCalls() = default;
    // Returns false when the method was not found (nothing happened).
    virtual bool callStaticVoid(const std::string& classPath, const std::string& method,
                                const std::string& signature, const std::vector<HostArg>& args) = 0;
};

}  // namespace engine

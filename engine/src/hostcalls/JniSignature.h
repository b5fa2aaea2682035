// The parameter list of a JNI method signature, as far as host calls go: Java strings and
// ints in, nothing out. Anything else is refused before a call could pass a wrong type.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/hostcalls/HostCalls.h"

namespace engine {

class JniSignature {
public:
    enum class Param { String, Int };

    // Null for a signature that is not "(...)V" over String and int parameters.
    static std::optional<JniSignature> parse(const std::string& signature);

    const std::vector<Param>& params() const { return params_; }
    // Empty when `args` fit the parameters; otherwise what does not fit.
    std::string mismatch(const std::vector<HostArg>& args) const;

private:
    std::vector<Param> params_;
};

}  // namespace engine

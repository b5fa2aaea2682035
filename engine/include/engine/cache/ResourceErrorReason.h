// Re-raising a lower layer's ResourceError under the name and caller the game knows, without
// repeating the lower layer's "resource error: ... (asked by ...)" prefix.
#pragma once

#include <string>

#include "engine/base/ResourceError.h"

namespace engine {

// The reason part of a ResourceError's message.
inline std::string resourceErrorReason(const ResourceError& error) {
    const std::string text = error.what();
    const std::string marker = "): ";
    const size_t named = text.find(error.resource());
    const size_t at =
        text.find(marker, named == std::string::npos ? 0 : named + error.resource().size());
    return at == std::string::npos ? text : text.substr(at + marker.size());
}

}  // namespace engine

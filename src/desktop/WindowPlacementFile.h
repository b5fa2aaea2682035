// Where the desktop window stood when the last run ended, kept as window.json in the data
// folder so the next run opens it there, at that size, full screen or not.
#pragma once

#include <optional>
#include <string>

#include "engine/backend/Backend.h"

namespace desktop {

class WindowPlacementFile {
public:
    static constexpr const char* kFileName = "window.json";

    explicit WindowPlacementFile(const std::string& dataDir);

    // Empty when there is no file or it holds no usable placement (that one is logged).
    std::optional<engine::WindowPlacement> load() const;
    // False, logged with the file's name, when it could not be written.
    bool save(const engine::WindowPlacement& placement) const;

private:
    std::string path_;
};

}  // namespace desktop

// Reading and writing window.json.
#include "desktop/WindowPlacementFile.h"

#include <filesystem>

#include "desktop/standins/AtomicJsonFile.h"
#include "engine/base/Log.h"

namespace desktop {
namespace {

// Sizes a window can have on any screen; beyond them the file is not ours, or is damaged.
constexpr int kMinSize = 160;
constexpr int kMaxSize = 16384;
constexpr int kMaxOffset = 65536;

bool withinLimits(const engine::WindowPlacement& p) {
    return p.width >= kMinSize && p.width <= kMaxSize && p.height >= kMinSize && p.height <= kMaxSize &&
           p.x >= -kMaxOffset && p.x <= kMaxOffset && p.y >= -kMaxOffset && p.y <= kMaxOffset;
}

}  // namespace

WindowPlacementFile::WindowPlacementFile(const std::string& dataDir)
    : path_((std::filesystem::path(dataDir) / kFileName).string()) {}

std::optional<engine::WindowPlacement> WindowPlacementFile::load() const {
    if (!std::filesystem::exists(path_)) return std::nullopt;
    const nlohmann::json document = AtomicJsonFile(path_).load();
    if (document.empty()) return std::nullopt;  // unreadable: set aside and logged
    engine::WindowPlacement p;
    try {
        p.x = document.at("x").get<int>();
        p.y = document.at("y").get<int>();
        p.width = document.at("width").get<int>();
        p.height = document.at("height").get<int>();
        p.fullscreen = document.at("fullscreen").get<bool>();
    } catch (const nlohmann::json::exception& e) {
        engine::logWarning("%s: %s; the window opens at its usual place", path_.c_str(), e.what());
        return std::nullopt;
    }
    if (!withinLimits(p)) {
        engine::logWarning("%s: a %dx%d window at (%d, %d) cannot be; the window opens at its usual place",
                           path_.c_str(), p.width, p.height, p.x, p.y);
        return std::nullopt;
    }
    return p;
}

bool WindowPlacementFile::save(const engine::WindowPlacement& p) const {
    // Two games on one data folder: the window closed last wins, as it would by hand.
    const nlohmann::json document = {{"x", p.x}, {"y", p.y}, {"width", p.width}, {"height", p.height},
                                     {"fullscreen", p.fullscreen}};
    return AtomicJsonFile(path_).update([&document](const nlohmann::json&) { return document; });
}

}  // namespace desktop

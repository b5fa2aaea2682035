// Reading and writing window.json.
#include "desktop/WindowPlacementFile.h"

#include <cstdint>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/store/StoredFile.h"

namespace desktop {
namespace {

// Sizes a window can have on any screen; beyond them the file is not ours, or is damaged.
constexpr int kMinSize = 160;
constexpr int kMaxSize = 16384;
constexpr int kMaxOffset = 65536;  // also the largest number any field is read as

// A whole number within what any field may hold; a fraction, a string or a number beyond
// an int is no window's.
std::optional<int> wholeNumber(const nlohmann::json& document, const char* key) {
    const auto it = document.find(key);
    if (it == document.end() || !it->is_number_integer()) return std::nullopt;
    if (it->is_number_unsigned()) {
        const auto value = it->get<uint64_t>();
        if (value > static_cast<uint64_t>(kMaxOffset)) return std::nullopt;
        return static_cast<int>(value);
    }
    const auto value = it->get<int64_t>();
    if (value < -kMaxOffset || value > kMaxOffset) return std::nullopt;
    return static_cast<int>(value);
}

bool withinLimits(const engine::WindowPlacement& p) {
    return p.width >= kMinSize && p.width <= kMaxSize && p.height >= kMinSize &&
           p.height <= kMaxSize && p.x >= -kMaxOffset && p.x <= kMaxOffset && p.y >= -kMaxOffset &&
           p.y <= kMaxOffset;
}

}  // namespace

WindowPlacementFile::WindowPlacementFile(const std::string& dataDir)
    : path_((std::filesystem::path(dataDir) / kFileName).string()) {}

std::optional<engine::WindowPlacement> WindowPlacementFile::load() const {
    // symlink_status, not exists(): a link that loops or points nowhere is a damaged file
    // for the reader below to set aside, not a reason to stop the game.
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path_, error)))
        return std::nullopt;
    const nlohmann::json document = engine::StoredFile(path_).load().document;
    if (document.empty()) return std::nullopt;  // unreadable: set aside and logged
    const auto x = wholeNumber(document, "x");
    const auto y = wholeNumber(document, "y");
    const auto width = wholeNumber(document, "width");
    const auto height = wholeNumber(document, "height");
    const auto fullscreen = document.find("fullscreen");
    if (!x || !y || !width || !height || fullscreen == document.end() ||
        !fullscreen->is_boolean()) {
        engine::logWarning(
            "%s holds no window's place and size; the window opens at its usual place",
            path_.c_str());
        return std::nullopt;
    }
    const engine::WindowPlacement p{*x, *y, *width, *height, fullscreen->get<bool>()};
    if (!withinLimits(p)) {
        engine::logWarning(
            "%s: a %dx%d window at (%d, %d) cannot be; the window opens at its usual place",
            path_.c_str(), p.width, p.height, p.x, p.y);
        return std::nullopt;
    }
    return p;
}

bool WindowPlacementFile::save(const engine::WindowPlacement& p) const {
    // Two games on one data folder: the window closed last wins, as it would by hand.
    const nlohmann::json document = {{"x", p.x},
                                     {"y", p.y},
                                     {"width", p.width},
                                     {"height", p.height},
                                     {"fullscreen", p.fullscreen}};
    return engine::StoredFile(path_).update(
        [&document](const engine::StoredFile::Contents&) { return std::optional(document); });
}

}  // namespace desktop

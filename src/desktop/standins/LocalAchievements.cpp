// Earned achievements, stored as {"earned": ["identifier", ...]}.
#include "desktop/standins/LocalAchievements.h"

#include "engine/base/Log.h"

namespace desktop {

LocalAchievements::LocalAchievements(const std::string& path) : file_(path) {
    takeEarned(file_.load().document);
}

void LocalAchievements::takeEarned(const nlohmann::json& document) {
    const auto list = document.find("earned");
    if (list == document.end()) return;
    if (!list->is_array()) {
        engine::logError(
            "%s: \"earned\" is not a list; no achievement is counted as earned from it",
            file_.path().c_str());
        return;
    }
    for (const auto& id : *list)
        if (id.is_string()) earned_.insert(id.get<std::string>());
}

bool LocalAchievements::unlock(const std::string& id) {
    if (has(id)) return false;
    bool first = false;
    // Under the lock the file is read again, so what another game earned since this one
    // started is kept too.
    file_.update([&](const engine::StoredFile::Contents& onDisk) -> std::optional<nlohmann::json> {
        takeEarned(onDisk.document);
        first = earned_.insert(id).second;
        const nlohmann::json merged{{"earned", earned_}};
        if (merged == onDisk.document) return std::nullopt;
        return merged;
    });
    return first;
}

}  // namespace desktop

// Earned achievements, stored as {"earned": ["identifier", ...]}.
#include "desktop/standins/LocalAchievements.h"

#include "engine/base/Log.h"

namespace desktop {

// Loads the earned identifiers into a set at construction, skipping entries that are not strings,
// and rewrites the whole list whenever unlock adds one.
LocalAchievements::LocalAchievements(const std::string& path) : file_(path) {
    const nlohmann::json document = file_.load();
    const auto list = document.find("earned");
    if (list == document.end()) return;
    if (!list->is_array()) {
        engine::logError("%s: \"earned\" is not a list; no achievement is counted as earned", path.c_str());
        return;
    }
    for (const auto& id : *list)
        if (id.is_string()) earned_.insert(id.get<std::string>());
}

bool LocalAchievements::unlock(const std::string& id) {
    // The insertion itself tells whether the identifier is new, so a repeated unlock returns false
    // without touching the file.
    if (!earned_.insert(id).second) return false;
    file_.save(nlohmann::json{{"earned", earned_}});
    return true;
}

}  // namespace desktop

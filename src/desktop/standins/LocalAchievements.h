// The desktop's own achievements: every identifier ever submitted, kept in the writable
// folder, so that an achievement counts as new only the first time. Games running at once
// share the file: a save keeps every achievement that any of them earned.
#pragma once

#include <set>
#include <string>

#include "engine/store/StoredFile.h"

namespace desktop {

class LocalAchievements {
public:
    explicit LocalAchievements(const std::string& path);

    // True the first time `id` is earned, ever, by this game or another on the same file.
    bool unlock(const std::string& id);
    bool has(const std::string& id) const { return earned_.count(id) != 0; }
    const std::set<std::string>& earned() const { return earned_; }

private:
    // Adds the file's achievements to this game's.
    void takeEarned(const nlohmann::json& document);

    engine::StoredFile file_;
    std::set<std::string> earned_;
};

}  // namespace desktop

// Best scores per leaderboard, stored as {"identifier": best, ...}.
#include "desktop/standins/LocalLeaderboard.h"

#include <algorithm>
#include <limits>

#include "engine/base/Log.h"

namespace desktop {

namespace {

// A score counts enemies slain: a whole number from 0 to the int's largest, or nothing, so
// an edited file's negative or oversized value is left out like a missing one.
bool isScore(const nlohmann::json& value) {
    return value.is_number_integer() && value >= 0 && value <= std::numeric_limits<int>::max();
}

}  // namespace

LocalLeaderboard::LocalLeaderboard(const std::string& path) : file_(path) {
    takeBest(file_.load());
}

void LocalLeaderboard::takeBest(const nlohmann::json& document) {
    for (const auto& [id, value] : document.items()) {
        if (!isScore(value)) {
            // Only what is understood is written back, so a value of another kind can never
            // come back as a wrapped or rounded score.
            engine::logError(
                "%s: the score of \"%s\" is not a whole number from 0 to %d; it is left out",
                file_.path().c_str(), id.c_str(), std::numeric_limits<int>::max());
            continue;
        }
        const int score = value.get<int>();
        const auto [entry, added] = best_.emplace(id, score);
        if (!added) entry->second = std::max(entry->second, score);
    }
}

nlohmann::json LocalLeaderboard::document() const {
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [id, score] : best_) document[id] = score;
    return document;
}

bool LocalLeaderboard::submit(const std::string& id, int score) {
    if (score <= best(id)) return false;
    bool beaten = false;
    // The file is read again under the lock: another game may have saved a better score
    // since this one started.
    file_.update([&](const nlohmann::json& onDisk) -> std::optional<nlohmann::json> {
        takeBest(onDisk);
        beaten = score > best(id);
        if (beaten) best_[id] = score;
        const nlohmann::json merged = document();
        if (merged == onDisk) return std::nullopt;
        return merged;
    });
    return beaten;
}

int LocalLeaderboard::best(const std::string& id) const {
    const auto found = best_.find(id);
    return found == best_.end() ? -1 : found->second;
}

}  // namespace desktop

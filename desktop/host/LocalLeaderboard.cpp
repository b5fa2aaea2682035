// Best scores per leaderboard, stored as {"identifier": best, ...}.
#include "desktop/host/LocalLeaderboard.h"

#include <limits>

#include "engine/base/Log.h"

namespace desktop {

LocalLeaderboard::LocalLeaderboard(const std::string& path) : file_(path) {
    const nlohmann::json document = file_.load();
    for (const auto& [id, value] : document.items()) {
        // A score counts enemies slain: an edited file's negative or oversized one is left
        // out like a missing one, so the next real score is kept.
        if (value.is_number_integer() && value >= 0 && value <= std::numeric_limits<int>::max()) {
            best_[id] = value.get<int>();
        } else {
            engine::logError("%s: the score of \"%s\" is not a whole number from 0 to %d; it is left out",
                             path.c_str(), id.c_str(), std::numeric_limits<int>::max());
        }
    }
}

bool LocalLeaderboard::submit(const std::string& id, int score) {
    const auto found = best_.find(id);
    if (found != best_.end() && found->second >= score) return false;
    best_[id] = score;
    file_.save(nlohmann::json(best_));
    return true;
}

int LocalLeaderboard::best(const std::string& id) const {
    const auto found = best_.find(id);
    return found == best_.end() ? -1 : found->second;
}

}  // namespace desktop

// Best scores per leaderboard, stored as {"identifier": best, ...}.
#include "desktop/standins/LocalLeaderboard.h"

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

LocalLeaderboard::LocalLeaderboard(const std::string& path) : file_(path), document_(file_.load()) {
    for (const auto& [id, value] : document_.items()) {
        if (isScore(value)) {
            best_[id] = value.get<int>();
        } else {
            // Kept in the file as it was: a later save must not turn it into something else.
            engine::logError("%s: the score of \"%s\" is not a whole number from 0 to %d; it is left out",
                             path.c_str(), id.c_str(), std::numeric_limits<int>::max());
        }
    }
}

bool LocalLeaderboard::submit(const std::string& id, int score) {
    const auto found = best_.find(id);
    if (found != best_.end() && found->second >= score) return false;
    best_[id] = score;
    document_[id] = score;
    file_.save(document_);
    return true;
}

int LocalLeaderboard::best(const std::string& id) const {
    const auto found = best_.find(id);
    return found == best_.end() ? -1 : found->second;
}

}  // namespace desktop

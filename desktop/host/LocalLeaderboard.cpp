// Best scores per leaderboard, stored as {"identifier": best, ...}.
#include "desktop/host/LocalLeaderboard.h"

#include "engine/base/Log.h"

namespace desktop {

LocalLeaderboard::LocalLeaderboard(const std::string& path) : file_(path) {
    const nlohmann::json document = file_.load();
    for (const auto& [id, value] : document.items()) {
        if (value.is_number_integer()) {
            best_[id] = value.get<int>();
        } else {
            engine::logError("%s: the score of \"%s\" is not a whole number; it is left out", path.c_str(), id.c_str());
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

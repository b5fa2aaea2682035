// The desktop's own leaderboard: the best score sent to each leaderboard identifier, kept
// in the writable folder across runs of the program.
#pragma once

#include <map>
#include <string>

#include "desktop/standins/AtomicJsonFile.h"

namespace desktop {

class LocalLeaderboard {
public:
    explicit LocalLeaderboard(const std::string& path);

    // Keeps `score` when it beats the best so far for `id`; true when it did.
    bool submit(const std::string& id, int score);
    // The best score for `id`, or -1 when none was ever sent.
    int best(const std::string& id) const;
    const std::map<std::string, int>& entries() const { return best_; }

private:
    AtomicJsonFile file_;
    nlohmann::json document_;  // what the file holds, unusable entries included
    std::map<std::string, int> best_;
};

}  // namespace desktop

// The desktop's own leaderboard: the best score sent to each leaderboard identifier, kept
// in the writable folder across runs of the program, and shared by games running at once:
// a save keeps the larger of this game's and the file's score on every board.
#pragma once

#include <map>
#include <string>

#include "desktop/standins/AtomicJsonFile.h"

namespace desktop {

class LocalLeaderboard {
public:
    explicit LocalLeaderboard(const std::string& path);

    // Keeps `score` when it beats the best so far for `id`, in this game or in the file;
    // true when it did.
    bool submit(const std::string& id, int score);
    // The best score for `id`, or -1 when none was ever sent.
    int best(const std::string& id) const;
    const std::map<std::string, int>& entries() const { return best_; }

private:
    // Takes the file's scores where they beat this game's.
    void takeBest(const nlohmann::json& document);
    nlohmann::json document() const;

    AtomicJsonFile file_;
    std::map<std::string, int> best_;
};

}  // namespace desktop

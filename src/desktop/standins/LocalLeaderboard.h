// The desktop's own leaderboard: for each leaderboard identifier the best score and the
// best few runs (score and date), kept in the writable folder across runs of the program,
// and shared by games running at once: a save keeps the larger of this game's and the
// file's best, and the best runs of both.
//
// The file: {"ID": best, ..., "runs": {"ID": [{"score": N, "date": "YYYY-MM-DD",
// "run": KEY}, ...]}}. The bests stand where files without "runs" had them, so those are
// read as they are; a best with no runs listed shows as a run of an earlier date.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/store/StoredFile.h"

namespace desktop {

class LocalLeaderboard {
public:
    static constexpr size_t kRunsKept = 5;
    static constexpr const char* kRunsKey = "runs";

    struct Run {
        int score = 0;
        std::string date;  // local, YYYY-MM-DD; empty for a best older than the runs list
        std::string key;   // tells one game's run from another's
        bool operator==(const Run&) const = default;
    };

    struct Submission {
        bool newBest = false;  // it beats the best so far, in this game or in the file
        bool kept = true;      // the file holds it (or needed no change)
    };

    explicit LocalLeaderboard(const std::string& path);

    // Counts `score` for this game's current run on `id`: a score no higher than the run's
    // last one starts a new run (the game sends a rising score from each challenge of a run).
    Submission submit(const std::string& id, int score);
    // The best score for `id`, or -1 when none was ever sent.
    int best(const std::string& id) const;
    const std::map<std::string, int>& entries() const { return best_; }
    // The best runs of `id`, highest first, at most kRunsKept.
    std::vector<Run> runs(const std::string& id) const;
    // The key of this game's run on `id`, empty before its first score.
    std::string currentRun(const std::string& id) const;
    const std::string& path() const { return file_.path(); }
    // Why the last save was refused; empty once one got through.
    const std::string& saveError() const { return file_.saveError(); }

private:
    // Takes the file's scores where they beat this game's, and its runs beside ours.
    void takeBest(const nlohmann::json& document);
    void takeRuns(const nlohmann::json& document);
    void keepRun(const std::string& id, const Run& run);
    nlohmann::json document() const;
    std::string newRunKey();
    static std::string makeGameMark();

    engine::StoredFile file_;
    std::map<std::string, int> best_;
    std::map<std::string, std::vector<Run>> runs_;
    std::map<std::string, Run> current_;  // this game's run on each board
    std::string gameMark_;
    int runsStarted_ = 0;
};

}  // namespace desktop

// Best scores and best runs per leaderboard, merged with the file under its lock.
#include "desktop/standins/LocalLeaderboard.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <limits>
#include <random>

#include "engine/base/Log.h"

namespace desktop {

namespace {

// A score counts enemies slain: a whole number from 0 to the int's largest, or nothing, so
// an edited file's negative or oversized value is left out like a missing one.
bool isScore(const nlohmann::json& value) {
    return value.is_number_integer() && value >= 0 && value <= std::numeric_limits<int>::max();
}

std::string today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

bool higherFirst(const LocalLeaderboard::Run& a, const LocalLeaderboard::Run& b) {
    if (a.score != b.score) return a.score > b.score;
    return a.date > b.date;  // the later of two equal runs first
}

// A run as the file holds it, or nothing when it is not one of ours.
std::optional<LocalLeaderboard::Run> runFrom(const nlohmann::json& entry) {
    if (!entry.is_object()) return std::nullopt;
    const auto score = entry.find("score");
    const auto date = entry.find("date");
    const auto key = entry.find("run");
    if (score == entry.end() || !isScore(*score) || key == entry.end() || !key->is_string())
        return std::nullopt;
    LocalLeaderboard::Run run;
    run.score = score->get<int>();
    run.key = key->get<std::string>();
    if (date != entry.end() && date->is_string() &&
        date->get_ref<const std::string&>().size() <= 10)
        run.date = date->get<std::string>();
    return run;
}

}  // namespace

// The process, the moment and a random number: two games on one folder, even in one
// process, never take each other's runs for their own.
std::string LocalLeaderboard::makeGameMark() {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
    std::random_device random;
    return std::to_string(seconds) + "-" + std::to_string(getpid()) + "-" +
           std::to_string(random() % 1000000);
}

LocalLeaderboard::LocalLeaderboard(const std::string& path)
    : file_(path), gameMark_(makeGameMark()) {
    const nlohmann::json stored = file_.load().document;
    takeBest(stored);
    takeRuns(stored);
}

void LocalLeaderboard::takeBest(const nlohmann::json& document) {
    for (const auto& [id, value] : document.items()) {
        if (id == kRunsKey) continue;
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

void LocalLeaderboard::takeRuns(const nlohmann::json& document) {
    const auto runs = document.find(kRunsKey);
    if (runs != document.end() && runs->is_object()) {
        for (const auto& [id, list] : runs->items()) {
            if (!list.is_array()) continue;
            for (const auto& entry : list)
                if (const auto run = runFrom(entry)) keepRun(id, *run);
        }
    }
    // A best from before the runs were listed is a run of its own, of an earlier date.
    for (const auto& [id, score] : best_) {
        const std::vector<Run>& kept = runs_[id];
        const bool listed = std::any_of(kept.begin(), kept.end(),
                                        [score = score](const Run& r) { return r.score >= score; });
        if (!listed) keepRun(id, {score, "", "earlier"});
    }
}

// Into the board's list: one entry per run at its highest, the best kRunsKept of them.
void LocalLeaderboard::keepRun(const std::string& id, const Run& run) {
    std::vector<Run>& list = runs_[id];
    const auto same =
        std::find_if(list.begin(), list.end(), [&](const Run& r) { return r.key == run.key; });
    if (same == list.end()) {
        list.push_back(run);
    } else if (run.score > same->score) {
        *same = run;
    }
    std::stable_sort(list.begin(), list.end(), higherFirst);
    if (list.size() > kRunsKept) list.resize(kRunsKept);
}

nlohmann::json LocalLeaderboard::document() const {
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [id, score] : best_) document[id] = score;
    nlohmann::json runs = nlohmann::json::object();
    for (const auto& [id, list] : runs_) {
        nlohmann::json entries = nlohmann::json::array();
        for (const Run& run : list)
            entries.push_back({{"score", run.score}, {"date", run.date}, {"run", run.key}});
        runs[id] = entries;
    }
    document[kRunsKey] = runs;
    return document;
}

// Unique among the games sharing the folder: this game's own mark and its count of runs.
std::string LocalLeaderboard::newRunKey() {
    return gameMark_ + "-" + std::to_string(++runsStarted_);
}

LocalLeaderboard::Submission LocalLeaderboard::submit(const std::string& id, int score) {
    const auto current = current_.find(id);
    if (current == current_.end() || score <= current->second.score)
        current_[id] = {score, today(), newRunKey()};
    else
        current->second = {score, today(), current->second.key};
    const Run run = current_[id];

    Submission result;
    // The file is read again under the lock: another game may have saved a better score
    // since this one started.
    result.kept = file_.update(
        [&](const engine::StoredFile::Contents& onDisk) -> std::optional<nlohmann::json> {
            takeBest(onDisk.document);
            takeRuns(onDisk.document);
            result.newBest = score > best(id);
            if (result.newBest) best_[id] = score;
            keepRun(id, run);
            const nlohmann::json merged = document();
            if (merged == onDisk.document) return std::nullopt;
            return merged;
        });
    return result;
}

int LocalLeaderboard::best(const std::string& id) const {
    const auto found = best_.find(id);
    return found == best_.end() ? -1 : found->second;
}

std::vector<LocalLeaderboard::Run> LocalLeaderboard::runs(const std::string& id) const {
    const auto found = runs_.find(id);
    return found == runs_.end() ? std::vector<Run>{} : found->second;
}

std::string LocalLeaderboard::currentRun(const std::string& id) const {
    const auto found = current_.find(id);
    return found == current_.end() ? std::string() : found->second.key;
}

}  // namespace desktop

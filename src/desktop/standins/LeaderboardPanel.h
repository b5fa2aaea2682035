// The game service's leaderboard screen on desktop: the best runs of a leaderboard kept by
// LocalLeaderboard, as a short table (place, score, date; this game's run picked out), over
// the game until the player closes it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "desktop/standins/ClosablePanel.h"
#include "desktop/standins/LocalLeaderboard.h"

namespace desktop {

class LeaderboardPanel : public ClosablePanel {
public:
    struct Table {
        std::string title;  // the leaderboard's name
        std::vector<LocalLeaderboard::Run> runs;
        std::string currentRun;  // the key of this game's run, empty when none
    };

    static constexpr const char* kNoRuns = "no runs yet: every fight you start counts";
    static constexpr const char* kEarlier = "earlier";

    static engine::RefPtr<LeaderboardPanel> create(engine::Size screen, const Table& table,
                                                   std::function<void()> onClosed);
    std::string className() const override { return "LeaderboardPanel"; }

private:
    LeaderboardPanel(engine::Size screen, const Table& table, std::function<void()> onClosed);
    void addRow(engine::Size screen, float y, int place, const LocalLeaderboard::Run& run,
                bool current);
};

}  // namespace desktop

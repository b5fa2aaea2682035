// The game service's leaderboard screen on desktop: the best score of each leaderboard kept
// by LocalLeaderboard, over the game until the player closes it.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/scene/Node.h"

namespace desktop {

class LeaderboardPanel : public engine::Node {
public:
    static engine::RefPtr<LeaderboardPanel> create(engine::Size screen,
                                                   const std::map<std::string, int>& best,
                                                   std::function<void()> onClosed);
    void close();
    std::string className() const override { return "LeaderboardPanel"; }

private:
    LeaderboardPanel(engine::Size screen, const std::map<std::string, int>& best,
                     std::function<void()> onClosed);

    std::function<void()> onClosed_;
    bool closed_ = false;
};

}  // namespace desktop

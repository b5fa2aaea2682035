// The desktop's stand-in for the host application's Java part. It answers every static
// method the game calls on the manager class and on the activity class from the engine's
// host-call table, and shows in the director's overlay scene what a phone would show: the
// banner strip, interstitial adverts, the rewarded video, the leaderboard and achievement
// notices. A player's desktop shows no advert placeholders (Placeholders::Quiet): the
// banner and interstitials are only logged and the rewarded video is a brief labelled
// moment. Links open in the user's browser; one that cannot (the phone store's "more
// games") shows a panel saying so. No command is ever run.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "desktop/standins/LocalAchievements.h"
#include "desktop/standins/LocalLeaderboard.h"
#include "engine/Engine.h"
#include "engine/input/Key.h"
#include "platform/HostMethods.h"

namespace desktop {

class AchievementToast;
class SaveNotice;
class BannerStrip;
class InterstitialAdvert;
class LeaderboardPanel;
class LinkPanel;
class RewardedVideoOverlay;

class StandIns {
public:
    // Where the rewarded video's outcome goes; by default the game's native callbacks.
    struct VideoReports {
        std::function<void()> watched;
        std::function<void()> notEarned;
    };

    // Shown: the banner strip, the interstitials and the video's countdown, for developers
    // and the pictures of every screen.
    enum class Placeholders { Shown, Quiet };

    static constexpr const char* kLeaderboardFile = "leaderboard.json";
    static constexpr const char* kAchievementsFile = "achievements.json";

    explicit StandIns(engine::Engine& engine, Placeholders placeholders = Placeholders::Shown);
    StandIns(engine::Engine& engine, VideoReports reports,
             Placeholders placeholders = Placeholders::Shown);
    // Takes its methods out of the table and its nodes off the overlay.
    ~StandIns();
    StandIns(const StandIns&) = delete;
    StandIns& operator=(const StandIns&) = delete;

    // The host answered the game about the video itself (a script's host call): the
    // video on screen goes without a report of its own.
    void dismissVideo();

    bool isBannerShown() const { return banner_ != nullptr; }
    RewardedVideoOverlay* video() const { return video_.get(); }
    InterstitialAdvert* interstitial() const { return interstitial_.get(); }
    LeaderboardPanel* leaderboardPanel() const { return leaderboardPanel_.get(); }
    LinkPanel* linkPanel() const { return linkPanel_.get(); }
    AchievementToast* toast() const { return toast_.get(); }
    SaveNotice* saveNotice() const { return saveNotice_.get(); }
    const LocalLeaderboard& leaderboard() const { return leaderboard_; }
    const LocalAchievements& achievements() const { return achievements_; }

private:
    using Args = std::vector<engine::HostArg>;

    // While a modal panel is up it takes every key; the confirming and back keys press its
    // skip or close button.
    bool pressPanelButton(engine::Key key);
    void registerManagerMethods();
    void registerActivityMethods();
    void answer(const HostMethod& method, std::function<void(const Args&)> fn);
    void logOnly(const HostMethod& method, const char* what);

    void showBanner();
    void hideBanner();
    void showInterstitial(const std::string& askedBy);
    void showRewardedVideo();
    void showLeaderboard();
    void submitScore(const std::string& id, int score);
    void submitAchievement(const std::string& id);
    void showNextToast();
    void showSaveNotice();
    void sayScoresNotKept(const std::string& id, int score, bool newBest);
    void showNotice(engine::RefPtr<SaveNotice> notice);
    void showLinkPanel(const std::string& url, const std::string& why);
    void openLink(const char* how, const std::string& url);

    engine::Scene& overlay();
    void removeFromOverlay(engine::Node* node);

    engine::Engine& engine_;
    VideoReports reports_;
    Placeholders placeholders_;
    LocalLeaderboard leaderboard_;
    LocalAchievements achievements_;
    engine::RefPtr<BannerStrip> banner_;
    engine::RefPtr<InterstitialAdvert> interstitial_;
    engine::RefPtr<RewardedVideoOverlay> video_;
    engine::RefPtr<LeaderboardPanel> leaderboardPanel_;
    engine::RefPtr<LinkPanel> linkPanel_;
    engine::RefPtr<AchievementToast> toast_;
    engine::RefPtr<SaveNotice> saveNotice_;
    bool saveNoticeShown_ = false;    // once a run: the player knows after the first
    bool scoresNotKeptSaid_ = false;  // likewise for the leaderboard's file
    std::string lastBoard_;           // the leaderboard the game last sent a score to
    std::deque<std::string> pendingToasts_;
};

}  // namespace desktop

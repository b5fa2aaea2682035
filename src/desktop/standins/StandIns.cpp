// The desktop host's answers to the game's host calls.
#include "desktop/standins/StandIns.h"

#include <filesystem>

#include "controls/KeyControls.h"
#include "desktop/standins/AchievementToast.h"
#include "desktop/standins/BannerStrip.h"
#include "desktop/standins/GameServiceNames.h"
#include "desktop/standins/InterstitialAdvert.h"
#include "desktop/standins/LeaderboardPanel.h"
#include "desktop/standins/LinkPanel.h"
#include "desktop/standins/RewardedVideoOverlay.h"
#include "desktop/standins/SaveNotice.h"
#include "engine/cache/FileLocator.h"
#include "engine/hostcalls/HostCallTable.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/ImageButton.h"
#include "engine/scene/NodeFinder.h"
#include "engine/store/KeyValueStore.h"
#include "platform/AndroidCalls.h"
#include "platform/AppManager.h"

namespace desktop {
namespace {

// Z-orders in the overlay: notices over the banner, the modal screens over both.
constexpr int kZBanner = 10;
constexpr int kZToast = 20;
// Above the toasts, so an achievement earned at the same moment cannot cover the warning that
// progress is being lost.
constexpr int kZSaveNotice = 25;
constexpr int kZModal = 30;

// Above the game's keys: a panel over the game hears keys first, as it does touches.
constexpr int kKeyPriority = 10;
// The destructor removes the handler by this same name, so both calls must keep using the one
// constant.
constexpr const char* kKeyHandlerName = "desktop host panels";

// The table hands over what the game passed; a call that does not fit its signature gets
// an empty text or a zero rather than a crash.
std::string textArg(const std::vector<engine::HostArg>& args, size_t i) {
    // The index is checked first because args[i] past the end is undefined; get_if then gives null
    // for an argument of another type, so both misfits end in the same empty text.
    const auto* text = i < args.size() ? std::get_if<std::string>(&args[i]) : nullptr;
    return text ? *text : std::string();
}

// A missing or mistyped number reads as 0, which callers cannot tell from a real 0: a score call
// without its number submits a score of 0.
int intArg(const std::vector<engine::HostArg>& args, size_t i) {
    const auto* value = i < args.size() ? std::get_if<int>(&args[i]) : nullptr;
    return value ? *value : 0;
}

StandIns::VideoReports nativeCallbacks() {
    // The order follows the fields of VideoReports: videoComplete answers watched, gameOver
    // answers notEarned. They are called as plain functions with no Java VM behind them, hence the
    // null environment and class.
    return {[] { Java_com_app_manager_AndroidManager_videoComplete(nullptr, nullptr); },
            [] { Java_com_app_manager_AndroidManager_gameOver(nullptr, nullptr); }};
}

}  // namespace

StandIns::StandIns(engine::Engine& engine, Placeholders placeholders)
    : StandIns(engine, nativeCallbacks(), placeholders) {}

// Both record files are located through engine.files() before the host table is looked at, so the
// leaderboard and achievements exist even when nothing gets registered.
StandIns::StandIns(engine::Engine& engine, VideoReports reports, Placeholders placeholders)
    : engine_(engine),
      reports_(std::move(reports)),
      placeholders_(placeholders),
      leaderboard_(engine.files().writablePath(kLeaderboardFile)),
      achievements_(engine.files().writablePath(kAchievementsFile)) {
    // Returning here also leaves out the key handler and the save-failure handler, so without a
    // table the object only holds its records.
    if (!engine_.hostTable()) {
        engine::logError(
            "desktop host: the engine's host calls are not a table; nothing is answered");
        return;
    }
    // The functions registered from here on capture this, so the object must stay at one address
    // until its destructor has withdrawn them.
    registerManagerMethods();
    registerActivityMethods();
    engine_.events().setKeyHandler(
        kKeyHandlerName, [this](engine::Key key) { return pressPanelButton(key); }, kKeyPriority);
    // The terminal's line reaches nobody who plays in a window; the player must know.
    engine_.store().setSaveFailureHandler([this](const std::string&) { showSaveNotice(); });
}

StandIns::~StandIns() {
    // The registered functions point at this object.
    if (engine::HostCallTable* table = engine_.hostTable()) table->unregisterAll();
    // These two handlers capture this as well and must go before the members they read are
    // destroyed.
    engine_.events().removeKeyHandler(kKeyHandlerName);
    engine_.store().setSaveFailureHandler(nullptr);
    // The panels' closing callbacks point back here too, so the nodes leave the overlay while the
    // object is still whole. The casts give the list one element type; a panel that is not up
    // comes through as null.
    for (engine::Node* node :
         {static_cast<engine::Node*>(banner_.get()), static_cast<engine::Node*>(toast_.get()),
          static_cast<engine::Node*>(saveNotice_.get()),
          static_cast<engine::Node*>(interstitial_.get()), static_cast<engine::Node*>(video_.get()),
          static_cast<engine::Node*>(leaderboardPanel_.get()),
          static_cast<engine::Node*>(linkPanel_.get())}) {
        removeFromOverlay(node);
    }
}

// Uses the table without a check: only the two register methods call this, and the constructor
// runs them after finding a table.
void StandIns::answer(const HostMethod& method, std::function<void(const Args&)> fn) {
    engine_.hostTable()->registerMethod(method.classPath(), method.name, method.signature,
                                        std::move(fn));
}

void StandIns::logOnly(const HostMethod& method, const char* what) {
    // The lambda keeps its own copy of the finished line, and logs it as an argument to "%s" so
    // that a percent sign in it would not be read as a format.
    const std::string line = std::string("host: ") + what;
    answer(method, [line](const Args&) { engine::log("%s", line.c_str()); });
}

void StandIns::registerManagerMethods() {
    using namespace HostMethods;
    logOnly(kVibration, "vibration (the desktop does not vibrate)");
    logOnly(kGameServicesSignIn, "signed in to the local game service");
    answer(kShowLeaderboards, [this](const Args&) { showLeaderboard(); });
    // The game passes the leaderboard's id first and the score second.
    answer(kUpdateTopScoreLeaderboard,
           [this](const Args& a) { submitScore(textArg(a, 0), intArg(a, 1)); });
    answer(kSubmitAchievement, [this](const Args& a) { submitAchievement(textArg(a, 0)); });
    answer(kShowAdmob, [this](const Args&) { showBanner(); });
    answer(kHideAdmob, [this](const Args&) { hideBanner(); });
    // Three host methods lead to the same single interstitial; the name handed over only tells the
    // log which one asked.
    answer(kShowInterstitialAdmob,
           [this](const Args&) { showInterstitial("showInterstitialAdmob"); });
    answer(kShowInterstitialChartboost,
           [this](const Args&) { showInterstitial("showInterstitialChartboost"); });
    answer(kOpenUrl, [this](const Args& a) { openLink("link", textArg(a, 0)); });
    answer(kRateApp, [](const Args&) {
        engine::logWarning("the rating page was not opened: the desktop has no store to rate in");
    });
    logOnly(kShareTheGame, "share sheet (not opened on desktop)");
    answer(kShowVideoChartboost, [this](const Args&) { showRewardedVideo(); });
}

void StandIns::registerActivityMethods() {
    using namespace HostMethods;
    // One strip stands for every kind of banner: the game shows one banner at a time, and
    // its screens hide it with hideBanner whichever call showed it.
    answer(kShowBanner, [this](const Args&) { showBanner(); });
    answer(kHideBanner, [this](const Args&) { hideBanner(); });
    answer(kShowStartappBanner, [this](const Args&) { showBanner(); });
    answer(kHideStartappBanner, [this](const Args&) { hideBanner(); });
    // Nothing needs preparing, because showInterstitial builds its node at the moment it is asked.
    logOnly(kLoadInterstitial, "interstitial advert loaded");
    answer(kShowInterstitial, [this](const Args&) { showInterstitial("showInterstitial"); });
    logOnly(kPostOnFacebook, "social post (not sent from desktop)");
    answer(kOpenWebView, [this](const Args& args) { openLink("web view", textArg(args, 0)); });
    answer(kShowLocalNotification, [](const Args& args) {
        // The game passes text, delay, id, while the line prints id, delay, text, so the indices
        // run 2, 1, 0. The cancelling call below has the id as its first argument.
        engine::log("host: reminder %d scheduled in %d s: \"%s\"", intArg(args, 2), intArg(args, 1),
                    textArg(args, 0).c_str());
    });
    answer(kCancelLocalNotification,
           [](const Args& args) { engine::log("host: reminder %d cancelled", intArg(args, 0)); });
    answer(kSendScreen, [](const Args& args) {
        engine::log("host: analytics screen \"%s\"", textArg(args, 0).c_str());
    });
}

// The director must have an overlay scene by the time anything is shown.
engine::Scene& StandIns::overlay() { return *engine_.director().getOverlayScene(); }

void StandIns::removeFromOverlay(engine::Node* node) {
    // A held node without a parent is normal: the save notice detaches itself after 8 seconds
    // while saveNotice_ still points to it.
    if (node && node->getParent()) node->removeFromParent();
}

void StandIns::showBanner() {
    // In Quiet mode banner_ stays null, so isBannerShown() reports false and the matching hide
    // call returns without a log line.
    if (placeholders_ == Placeholders::Quiet) {
        engine::log("host: banner asked for (no placeholder on the desktop)");
        return;
    }
    // The home screen asks again every time it is shown; one strip is enough.
    if (banner_) return;
    banner_ = BannerStrip::create(engine_.director().getVisibleSize());
    overlay().addChild(banner_, kZBanner);
    engine::log("host: banner shown");
}

void StandIns::hideBanner() {
    if (!banner_) return;
    removeFromOverlay(banner_.get());
    banner_ = nullptr;
    engine::log("host: banner hidden");
}

void StandIns::showInterstitial(const std::string& askedBy) {
    if (placeholders_ == Placeholders::Quiet) {
        engine::log("host: interstitial asked for by %s (no placeholder on the desktop)",
                    askedBy.c_str());
        return;
    }
    // A second request while an advert is up is dropped without a log line.
    if (interstitial_) return;
    interstitial_ = InterstitialAdvert::create(engine_.director().getVisibleSize(), [this] {
        engine::log("host: interstitial closed");
        // Clearing the pointer lets the next request through and hands the keys back to whatever
        // panel or game screen is underneath.
        interstitial_ = nullptr;
    });
    overlay().addChild(interstitial_, kZModal);
    engine::log("host: interstitial shown for %s", askedBy.c_str());
}

void StandIns::showRewardedVideo() {
    // The refused request gets no report of its own; the video already on screen still sends its
    // one.
    if (video_) {
        engine::log("host: a rewarded video is already showing");
        return;
    }
    // The reports run from the overlay's later update or touch, after the node has left:
    // the game may ask for the next video from inside them.
    video_ = RewardedVideoOverlay::create(
        engine_.director().getVisibleSize(),
        [this] {
            engine::log("host: rewarded video watched");
            // Cleared before the report runs: a game that asks for its next video from inside the
            // report would otherwise be refused as already showing.
            video_ = nullptr;
            if (reports_.watched) reports_.watched();
        },
        [this] {
            engine::log("host: rewarded video skipped");
            video_ = nullptr;
            if (reports_.notEarned) reports_.notEarned();
        },
        placeholders_ == Placeholders::Quiet);
    // Unlike the adverts, the video goes up in Quiet mode too, because its callbacks are the only
    // place that sends the game a report.
    overlay().addChild(video_, kZModal);
    engine::log("host: rewarded video started");
}

void StandIns::dismissVideo() {
    if (!video_) return;
    removeFromOverlay(video_.get());
    // Neither callback is called from here, and with the pointer cleared the next request can
    // start a new video.
    video_ = nullptr;
    engine::log("host: rewarded video closed, the game has its answer");
}

bool StandIns::pressPanelButton(engine::Key key) {
    // The modal panels share one z-order, so this chain decides which gets the keys when several
    // are up: video, interstitial, leaderboard, then link panel.
    engine::Node* panel = video_              ? static_cast<engine::Node*>(video_.get())
                          : interstitial_     ? static_cast<engine::Node*>(interstitial_.get())
                          : leaderboardPanel_ ? static_cast<engine::Node*>(leaderboardPanel_.get())
                                              : static_cast<engine::Node*>(linkPanel_.get());
    // With no panel up the key is not consumed and stays available to the game.
    if (!panel) return false;
    if (key == engine::Key::Back || key == engine::Key::Enter || key == engine::Key::Space) {
        // The key becomes a tap on the middle of the panel's topmost button, so keys and touches
        // share one path. If no centre is found, nothing is tapped.
        if (const auto centre =
                engine::NodeFinder::centreOf(engine::NodeFinder::topmostButton(*panel)))
            engine_.events().injectTap(*centre, controls::KeyControls::kTouchId);
    }
    // Other keys are swallowed as well, so the game under the panel does not react to them.
    return true;
}

void StandIns::showLeaderboard() {
    if (leaderboardPanel_) return;
    // The board the game plays for; before its first score, the one the build names.
    const std::string board = lastBoard_.empty() ? VARNOK_LEADERBOARD_ID : lastBoard_;
    // The rows are read once, at opening; a repeated request while the panel is up has already
    // returned above.
    const LeaderboardPanel::Table table{GameServiceNames::leaderboardTitle(board),
                                        leaderboard_.runs(board), leaderboard_.currentRun(board)};
    leaderboardPanel_ = LeaderboardPanel::create(engine_.director().getVisibleSize(), table,
                                                 [this] { leaderboardPanel_ = nullptr; });
    overlay().addChild(leaderboardPanel_, kZModal);
    engine::log("host: leaderboard shown (%zu runs)", table.runs.size());
}

void StandIns::submitScore(const std::string& id, int score) {
    // Set before the submission, so the panel opens on this board even when the score could not be
    // written.
    lastBoard_ = id;
    const LocalLeaderboard::Submission submission = leaderboard_.submit(id, score);
    // Returns before the plain new-best line below, which would otherwise announce a best that is
    // not on disk.
    if (!submission.kept) {
        sayScoresNotKept(id, score, submission.newBest);
        return;
    }
    if (submission.newBest) engine::log("host: new best %d on leaderboard %s", score, id.c_str());
}

// A best that is not on disk must not read as one: the player hears once, in the terminal
// and in the window, that this game's scores go with it.
void StandIns::sayScoresNotKept(const std::string& id, int score, bool newBest) {
    engine::log("host: %s %d on leaderboard %s not kept", newBest ? "new best" : "score", score,
                id.c_str());
    // The log line above is written for each lost score; the warning and the notice come only with
    // the first.
    if (scoresNotKeptSaid_) return;
    scoresNotKeptSaid_ = true;
    engine::logWarning(
        "the %s %d on the leaderboard \"%s\" was not kept: %s cannot be written (%s); this "
        "game's scores last only until it ends",
        newBest ? "new best score" : "score", score, GameServiceNames::leaderboardTitle(id).c_str(),
        leaderboard_.path().c_str(), leaderboard_.saveError().c_str());
    showNotice(SaveNotice::create(engine_.director().getVisibleSize(), SaveNotice::kBestTitle,
                                  SaveNotice::kBestLine));
}

void StandIns::showNotice(engine::RefPtr<SaveNotice> notice) {
    // Both kinds of notice use the same place on screen, so one still within its 8 seconds must
    // leave before the next is added.
    removeFromOverlay(saveNotice_.get());  // the newer news in its place
    saveNotice_ = std::move(notice);
    overlay().addChild(saveNotice_, kZSaveNotice);
}

void StandIns::submitAchievement(const std::string& id) {
    // The play screen submits each achievement already reached at every challenge start, so at 30
    // slain the ids for 30, 20 and 10 arrive again and again. Only an id for which unlock returns
    // true goes on to a toast.
    if (!achievements_.unlock(id)) return;
    engine::log("host: achievement %s earned", id.c_str());
    pendingToasts_.push_back(id);
    // If 30, 20 and 10 are all newly earned in one go, the first shows at once and the other two
    // wait; the toast on screen fetches the next when it ends.
    if (!toast_) showNextToast();
}

void StandIns::showSaveNotice() {
    // Separate from the leaderboard's flag, so one run can show both notices, each once.
    if (saveNoticeShown_) return;
    saveNoticeShown_ = true;
    // The store's path names its file; the player needs the folder, so the last part is cut off:
    // data/store.json gives data.
    const std::string folder = std::filesystem::path(engine_.store().path()).parent_path().string();
    engine::logWarning("the data folder %s cannot be written; progress is not being saved",
                       folder.c_str());
    showNotice(SaveNotice::create(engine_.director().getVisibleSize()));
}

void StandIns::showNextToast() {
    if (pendingToasts_.empty()) return;
    // Copied, because pop_front destroys the string in the queue.
    const std::string id = pendingToasts_.front();
    pendingToasts_.pop_front();
    toast_ = AchievementToast::create(engine_.director().getVisibleSize(), id, [this] {
        // Cleared first, so that when the queue is empty toast_ stays null and the next
        // achievement earned starts the chain again.
        toast_ = nullptr;
        showNextToast();
    });
    overlay().addChild(toast_, kZToast);
}

void StandIns::openLink(const char* how, const std::string& url) {
    // Only web links go to the browser: another scheme (a phone store's, a file's) would
    // hand the link to whatever program claims it.
    const bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    // An empty text means the link was opened; anything else is the reason it was not, used in
    // both the log and the panel. The prefix test is case-sensitive and looks only at the start of
    // the link.
    const std::string failure =
        web ? engine_.backend().openUrl(url) : "the desktop opens only http and https links";
    if (failure.empty()) {
        engine::log("host: %s opened in the browser: \"%s\"", how, url.c_str());
        return;
    }
    engine::logWarning("the %s \"%s\" was not opened: %s", how, url.c_str(), failure.c_str());
    showLinkPanel(url, failure);
}

// A pressed button must answer: what was not opened is said in the window too.
void StandIns::showLinkPanel(const std::string& url, const std::string& why) {
    // While one panel is up, a further link that fails is told only in the log.
    if (linkPanel_) return;
    linkPanel_ = LinkPanel::create(engine_.director().getVisibleSize(),
                                   LinkPanel::describe(url, why), [this] { linkPanel_ = nullptr; });
    overlay().addChild(linkPanel_, kZModal);
}

}  // namespace desktop

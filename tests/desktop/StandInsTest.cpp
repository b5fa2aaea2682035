// The desktop stand-in for the host's Java part: the rewarded video's two outcomes, the
// banner strip, the interstitial's hold on touches, and what it keeps across restarts.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "EngineFixture.h"
#include "app/ScreenProbe.h"
#include "desktop/standins/AchievementToast.h"
#include "desktop/standins/BannerStrip.h"
#include "desktop/standins/InterstitialAdvert.h"
#include "desktop/standins/LeaderboardPanel.h"
#include "desktop/standins/LinkPanel.h"
#include "desktop/standins/RewardedVideoOverlay.h"
#include "desktop/standins/SaveNotice.h"
#include "desktop/standins/StandIns.h"
#include "engine/cache/FileLocator.h"
#include "engine/hostcalls/HostCallTable.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/TouchListener.h"
#include "engine/store/KeyValueStore.h"
#include "platform/AppManager.h"
#include "platform/BridgeManager.h"
#include "platform/HostMethods.h"

namespace desktop {
namespace {

constexpr const char* kBoard = "VARNOKLEADERBOARD1";

// How the app's documentation writes a method: `openUrl(String)`, from "(Ljava/lang/String;)V".
std::string javaDeclaration(const HostMethod& method) {
    std::string params;
    // Starts after the opening parenthesis and stops at the closing one, so the return type plays
    // no part. For a method f, "(ILjava/lang/String;)V" becomes "f(int, String)".
    for (const char* c = method.signature + 1; *c && *c != ')'; ++c) {
        if (!params.empty()) params += ", ";
        if (*c == 'I') {
            params += "int";
        } else if (std::string(c).rfind("Ljava/lang/String;", 0) == 0) {
            params += "String";
            // The class name is 18 characters long. This skips 17 and the loop's own increment
            // takes the last, landing on the next parameter.
            c += std::string("Ljava/lang/String;").size() - 1;
        } else {
            // A type not translated here becomes a question mark and its letter, so that it stands
            // out in the comparison instead of vanishing from the list.
            params += std::string("?") + *c;
        }
    }
    return std::string(method.name) + "(" + params + ")";
}

// The static methods that the documentation's list for the app gives a class: the `name(...)`
// entries of the one item that names the class, up to its native methods.
std::set<std::string> documentedMethods(const std::string& classMark) {
    std::ifstream in(VARNOK_HOST_METHODS_DOC);
    std::stringstream text;
    text << in.rdbuf();
    const std::string doc = text.str();
    std::set<std::string> found;
    for (size_t start = doc.find("\n- "); start != std::string::npos;) {
        const size_t end = doc.find("\n- ", start + 1);
        std::string item =
            doc.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end;
        if (item.find(classMark) == std::string::npos) continue;
        item = item.substr(0, item.find("native methods"));
        const std::regex entry("`([A-Za-z]+\\([^`]*\\))`");
        for (auto it = std::sregex_iterator(item.begin(), item.end(), entry);
             it != std::sregex_iterator(); ++it)
            found.insert((*it)[1]);
    }
    return found;
}

class StandInsTest : public EngineTest {
protected:
    void SetUp() override {
        // The engine comes first, since the host is constructed with it.
        EngineTest::SetUp();
        restartHost();
    }
    void TearDown() override {
        host.reset();  // before the engine it registered into
        EngineTest::TearDown();
    }

    // A new host over the same writable folder, as after a restart of the program.
    void restartHost() {
        host.reset();
        host = std::make_unique<StandIns>(
            engine(), StandIns::VideoReports{[this] { watched.push_back(frame()); },
                                             [this] { notEarned.push_back(frame()); }});
    }

    void tapNodeShowing(const std::string& text) {
        engine::Node* node = findNodeShowing(text);
        // A fatal assertion leaves only this helper. The calling test is marked as failed but
        // carries on without the tap.
        ASSERT_NE(node, nullptr) << "nothing shows \"" << text << "\"";
        const engine::Rect box = node->getWorldBoundingBox();
        tap(box.midX(), box.midY());
    }

    int countInOverlay(const std::string& className) {
        int n = 0;
        for (const auto& child : director().getOverlayScene()->getChildren())
            n += child->className() == className;
        return n;
    }

    // The running screen beneath the overlay, counting the touches that reach it.
    void runCountingScreen() {
        auto layer = engine::Layer::create();
        auto listener = engine::TouchListener::create();
        // Adds one for each began event delivered, however many touches it carries.
        listener->onTouchesBegan = [this](const std::vector<engine::Touch*>&) { ++gameTouches; };
        layer->addTouchListener(listener);
        runLayer(layer);
    }

    std::unique_ptr<StandIns> host;
    std::vector<uint64_t> watched;
    std::vector<uint64_t> notEarned;
    int gameTouches = 0;
};

TEST_F(StandInsTest, AVideoWatchedToTheEndReportsWatchedOnceOnALaterFrame) {
    runScene(engine::Scene::create());
    const uint64_t asked = frame();
    AppManager::shared()->showRewardedVideo(nullptr);
    // The report must not come while the request is still on the stack, so nothing has been
    // recorded before the first step.
    EXPECT_TRUE(watched.empty()) << "reported from inside the request";
    ASSERT_NE(host->video(), nullptr);

    step(2);
    // Two frames have gone by already, so this brings the total to kFrames - 1, the last moment at
    // which no report may exist. The single step after it completes the countdown.
    updateOnly(RewardedVideoOverlay::kFrames - 3);
    EXPECT_TRUE(watched.empty()) << "reported before the countdown ended";
    step(1);
    ASSERT_EQ(watched.size(), 1u);
    EXPECT_GT(watched[0], asked);
    EXPECT_EQ(host->video(), nullptr);
    EXPECT_EQ(countInOverlay("RewardedVideoOverlay"), 0);

    // Another whole countdown with no video showing, to catch a report that is repeated.
    updateOnly(RewardedVideoOverlay::kFrames);
    EXPECT_EQ(watched.size(), 1u);
    EXPECT_TRUE(notEarned.empty());
}

TEST_F(StandInsTest, ASkippedVideoReportsNotEarnedOnceOnALaterFrame) {
    runCountingScreen();
    const uint64_t asked = frame();
    AppManager::shared()->showRewardedVideo(nullptr);
    step(10);
    tapNodeShowing("SKIP");
    // One more frame for the report to be delivered after the tap.
    step(1);
    ASSERT_EQ(notEarned.size(), 1u);
    EXPECT_GT(notEarned[0], asked);
    EXPECT_EQ(host->video(), nullptr);

    // Runs past the point where the skipped video would have ended, so that a countdown left
    // running would show up as a watched report.
    updateOnly(RewardedVideoOverlay::kFrames);
    EXPECT_EQ(notEarned.size(), 1u);
    EXPECT_TRUE(watched.empty());
    EXPECT_EQ(gameTouches, 0) << "the skip tap reached the game";
}

TEST_F(StandInsTest, ASecondRequestWhileAVideoShowsStartsNoSecondVideo) {
    runScene(engine::Scene::create());
    AppManager::shared()->showRewardedVideo(nullptr);
    // The second request comes halfway through. A second video started then would have its own
    // full countdown in the updates below and add another report.
    updateOnly(RewardedVideoOverlay::kFrames / 2);
    AppManager::shared()->showRewardedVideo(nullptr);
    updateOnly(RewardedVideoOverlay::kFrames);
    EXPECT_EQ(watched.size(), 1u);
    EXPECT_EQ(countInOverlay("RewardedVideoOverlay"), 0);
}

// A player's desktop: no banner, no interstitial, and the revive's video is a labelled
// second with nothing to skip, then the game hears "watched".
TEST_F(StandInsTest, APlayersDesktopShowsNoPlaceholdersAndTheVideoIsABriefLabelledMoment) {
    host.reset();
    host =
        std::make_unique<StandIns>(engine(),
                                   StandIns::VideoReports{[this] { watched.push_back(frame()); },
                                                          [this] { notEarned.push_back(frame()); }},
                                   StandIns::Placeholders::Quiet);
    runCountingScreen();
    BridgeManager::showBanner();
    AppManager::shared()->showAdmob();
    AppManager::shared()->showInterstitialAdmob();
    BridgeManager::showInterstitial();
    step();
    EXPECT_FALSE(host->isBannerShown());
    EXPECT_EQ(host->interstitial(), nullptr);
    EXPECT_EQ(director().getOverlayScene()->getChildren().size(), 0u) << dumpScene();
    tap(100, 600);
    EXPECT_EQ(gameTouches, 1);

    AppManager::shared()->showRewardedVideo(nullptr);
    step();
    EXPECT_NE(findNodeShowing(RewardedVideoOverlay::kBriefTitle), nullptr) << dumpScene();
    EXPECT_EQ(findNodeShowing("SKIP"), nullptr);
    updateOnly(RewardedVideoOverlay::kBriefFrames - 2);
    EXPECT_TRUE(watched.empty());
    step(1);
    EXPECT_EQ(watched.size(), 1u);
    EXPECT_TRUE(notEarned.empty());
    EXPECT_EQ(countInOverlay("RewardedVideoOverlay"), 0);
}

// Links go to the browser only when they are web links and there is a window to open one
// from; otherwise the terminal says why not.
TEST_F(StandInsTest, ALinkNotOpenedSaysWhyInTheTerminal) {
    struct Row {
        const char* url;
        const char* why;
    };
    const Row rows[] = {
        {"https://example.org/varnok", "there is no window to open a browser from"},
        {"market://search?q=pub:VarnokGames", "the desktop opens only http and https links"},
        {"file:///etc/passwd", "the desktop opens only http and https links"},
    };
    for (const Row& row : rows) {
        engine().log().clear();
        AppManager::shared()->openUrl(row.url);
        EXPECT_TRUE(logContains(std::string("\"") + row.url + "\" was not opened: " + row.why))
            << row.url;
    }
}

TEST_F(StandInsTest, TheBannerStripFollowsShowAndHide) {
    runScene(engine::Scene::create());
    struct Step {
        void (*call)();
        bool shown;
    };
    const Step steps[] = {
        {[] { BridgeManager::showBanner(); }, true},
        {[] { BridgeManager::showBanner(); },
         true},  // asked again by every visit to the home screen
        {[] { BridgeManager::hideBanner(); }, false},
        {[] { BridgeManager::hideBanner(); }, false},
        {[] { AppManager::shared()->showAdmob(); }, true},
        {[] { BridgeManager::hideBanner(); }, false},
        {[] { BridgeManager::showBanner(); }, true},
        {[] { AppManager::shared()->hideAdmob(); }, false},
    };
    int i = 0;
    for (const Step& s : steps) {
        s.call();
        step();
        EXPECT_EQ(host->isBannerShown(), s.shown) << "step " << i;
        EXPECT_EQ(countInOverlay("BannerStrip"), s.shown ? 1 : 0) << "step " << i;
        ++i;
    }
}

TEST_F(StandInsTest, TheOverlayHoldsTouchesOnlyWhileAModalScreenShows) {
    runCountingScreen();
    BridgeManager::showBanner();
    // Aimed at half the strip's height, since the banner must let touches through to the game.
    tap(568, BannerStrip::kHeight / 2);
    EXPECT_EQ(gameTouches, 1) << "the banner or the empty overlay took a touch";

    AppManager::shared()->showInterstitialAdmob();
    step();
    // Away from the close button, so this tap tests the interstitial's hold and does not dismiss
    // it.
    tap(100, 600);
    EXPECT_EQ(gameTouches, 1) << "a touch went through the interstitial";
    tapNodeShowing("CLOSE");
    EXPECT_EQ(host->interstitial(), nullptr);
    tap(100, 600);
    EXPECT_EQ(gameTouches, 2) << "the closed interstitial still holds touches";
}

// The bot finds the panels through the screen probe, which knows them by the names they give
// themselves: each panel that takes touches is known, over the banner that takes none.
TEST_F(StandInsTest, TheScreenProbeKnowsEveryPanelThatTakesTouches) {
    using Kind = app::ScreenProbe::PanelKind;
    const struct Case {
        const char* what;
        std::function<void()> show;
        std::function<engine::Node*(const StandIns&)> shown;
        Kind kind;
    } cases[] = {
        {"video", [] { AppManager::shared()->showRewardedVideo(nullptr); },
         [](const StandIns& h) { return h.video(); }, Kind::Video},
        {"interstitial", [] { AppManager::shared()->showInterstitialAdmob(); },
         [](const StandIns& h) { return h.interstitial(); }, Kind::Advert},
        {"leaderboard", [] { AppManager::shared()->showLeaderBoard(); },
         [](const StandIns& h) { return h.leaderboardPanel(); }, Kind::Leaderboard},
        {"more games", [] { AppManager::shared()->moreGames(); },
         [](const StandIns& h) { return h.linkPanel(); }, Kind::Link},
    };
    runScene(engine::Scene::create());
    const app::ScreenProbe probe(director());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restartHost();
        BridgeManager::showBanner();
        step();
        EXPECT_EQ(probe.hostPanel().kind, Kind::None) << "the banner is no panel";
        c.show();
        step();
        ASSERT_NE(c.shown(*host), nullptr);
        EXPECT_EQ(probe.hostPanel().kind, c.kind);
        EXPECT_EQ(probe.hostPanel().node, c.shown(*host));
    }
}

TEST_F(StandInsTest, TheLeaderboardKeepsTheBestScoreAcrossRestarts) {
    AppManager::shared()->sendScore(5, kBoard);
    // A lower score sent later must leave the best at 5.
    AppManager::shared()->sendScore(3, kBoard);
    EXPECT_EQ(host->leaderboard().best(kBoard), 5);

    // The new host has nothing in memory from the old one, so the 5 can come only from the file.
    restartHost();
    EXPECT_EQ(host->leaderboard().best(kBoard), 5);
    AppManager::shared()->sendScore(7, kBoard);
    restartHost();
    EXPECT_EQ(host->leaderboard().best(kBoard), 7);
    // A board that was never sent a score answers -1, which keeps it distinct from a real best of
    // 0.
    EXPECT_EQ(host->leaderboard().best("SOMEOTHERBOARD0000"), -1);
}

std::string todayLocal() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

// The game sends a run's rising score at each challenge: a lower or equal one is a new run.
// The table keeps each run once, at its highest, the best five, dated, across restarts.
TEST_F(StandInsTest, TheLeaderboardTableShowsTheBestFiveRunsWithTheirDates) {
    const std::vector<std::vector<int>> games = {{0, 1, 2, 3}, {0, 1}, {0, 1, 2, 3, 4, 5, 6},
                                                 {0, 1, 2},    {0},    {0, 1, 2, 3, 4}};
    for (size_t i = 0; i < games.size(); ++i) {
        if (i == 3) restartHost();  // runs of an earlier start of the program stay
        for (int score : games[i]) AppManager::shared()->sendScore(score, kBoard);
    }
    std::vector<int> scores;
    for (const auto& run : host->leaderboard().runs(kBoard)) {
        scores.push_back(run.score);
        EXPECT_EQ(run.date, todayLocal());
    }
    EXPECT_EQ(scores, (std::vector<int>{6, 4, 3, 2, 1})) << "the run of 0 is the sixth";
    EXPECT_EQ(host->leaderboard().best(kBoard), 6);

    restartHost();
    runScene(engine::Scene::create());
    AppManager::shared()->showLeaderBoard();
    step();
    ASSERT_NE(host->leaderboardPanel(), nullptr);
    EXPECT_NE(findNodeShowing("Enemies slain"), nullptr) << dumpScene();
    EXPECT_EQ(findAllShowing(todayLocal()).size(), 5u) << dumpScene();
    for (const char* score : {"6", "4", "3", "2", "1"}) EXPECT_NE(findNodeShowing(score), nullptr);
    const engine::Rect six = findNodeShowing("6")->getWorldBoundingBox();
    const engine::Rect four = findNodeShowing("4")->getWorldBoundingBox();
    EXPECT_GT(six.midY(), four.midY()) << "highest first";
}

// Files written before the runs were kept hold one best per board: they are read as they
// are, the best shows as a run of an earlier date, and it is still there, where an older
// program looks for it, after the next save.
TEST_F(StandInsTest, ALeaderboardFileOfBestsAloneIsReadAndItsBestKept) {
    host.reset();
    const std::string path = engine().files().writablePath(StandIns::kLeaderboardFile);
    std::ofstream(path) << "{\"" << kBoard << "\":9}\n";
    restartHost();
    EXPECT_EQ(host->leaderboard().best(kBoard), 9);
    ASSERT_EQ(host->leaderboard().runs(kBoard).size(), 1u);
    EXPECT_EQ(host->leaderboard().runs(kBoard)[0].date, "");
    AppManager::shared()->sendScore(0, kBoard);
    AppManager::shared()->sendScore(1, kBoard);
    std::ifstream in(path);
    const nlohmann::json saved = nlohmann::json::parse(in);
    EXPECT_EQ(saved.at(kBoard), 9);
    EXPECT_EQ(saved.at("runs").at(kBoard).size(), 2u) << saved.dump();

    runScene(engine::Scene::create());
    AppManager::shared()->showLeaderBoard();
    step();
    EXPECT_NE(findNodeShowing(LeaderboardPanel::kEarlier), nullptr) << dumpScene();
}

// A best that did not reach the disk is never announced as saved: six rising scores with
// the file refused give no "new best" line, one warning and one notice in the window, and
// whatever the disk held stays as it was.
TEST_F(StandInsTest, ABestThatWasNotSavedIsSaidOnceAndNeverAnnounced) {
    struct Row {
        const char* name;
        // Makes the leaderboard's file refuse saves; returns what must still be on disk.
        std::function<std::string(const std::filesystem::path& file)> refuse;
    };
    const Row rows[] = {
        {"a folder in the file's place that cannot be moved aside",
         [](const std::filesystem::path& file) {
             std::filesystem::create_directories(file / "kept");
             std::filesystem::create_directories(file.string() + ".corrupt/also");
             return (file / "kept").string();
         }},
        {"the data folder replaced by a file after the start",
         [](const std::filesystem::path& file) {
             const std::filesystem::path folder = file.parent_path();
             std::filesystem::remove_all(folder);
             std::ofstream(folder) << "not a folder";
             return folder.string();
         }},
    };
    for (const Row& row : rows) {
        host.reset();
        const std::filesystem::path file =
            engine().files().writablePath(StandIns::kLeaderboardFile);
        std::filesystem::remove_all(file);
        std::filesystem::remove_all(file.string() + ".corrupt");
        restartHost();
        runScene(engine::Scene::create());
        const std::string mustStay = row.refuse(file);
        engine().log().clear();
        for (int score = 1; score <= 6; ++score) AppManager::shared()->sendScore(score, kBoard);
        step();
        int announced = 0;
        int warnings = 0;
        int refusals = 0;
        for (const std::string& line : logLines()) {
            announced += line.find("new best") != std::string::npos &&
                         line.find("not kept") == std::string::npos;
            warnings += line.find("was not kept") != std::string::npos;
            refusals += line.find("was not saved:") != std::string::npos;
        }
        EXPECT_EQ(announced, 0) << row.name;
        EXPECT_EQ(warnings, 1) << row.name;
        EXPECT_EQ(refusals, 1) << row.name << ": the refusal is said once";
        EXPECT_TRUE(logContains("scores last only until it ends")) << row.name;
        ASSERT_NE(host->saveNotice(), nullptr) << row.name;
        EXPECT_NE(findNodeShowing(SaveNotice::kBestTitle), nullptr) << row.name << dumpScene();
        EXPECT_TRUE(std::filesystem::exists(mustStay)) << row.name;
        EXPECT_EQ(countInOverlay("SaveNotice"), 1) << row.name;
        host.reset();
        if (!std::filesystem::is_directory(file.parent_path())) {
            std::filesystem::remove(file.parent_path());
            std::filesystem::create_directories(file.parent_path());
        }
        std::filesystem::remove_all(file);
        std::filesystem::remove_all(file.string() + ".corrupt");
    }
}

// "More games" opens the phone store's page, which a desktop has not: the window says what
// a phone would have shown, until the player closes it (its button, or Escape).
TEST_F(StandInsTest, MoreGamesShowsWhatAPhoneWouldOpen) {
    runScene(engine::Scene::create());
    AppManager::shared()->moreGames();
    step();
    ASSERT_NE(host->linkPanel(), nullptr);
    EXPECT_NE(findNodeShowing("MORE GAMES"), nullptr) << dumpScene();
    EXPECT_NE(findNodeShowing("so nothing was opened."), nullptr) << dumpScene();
    engine().events().injectKey(engine::Key::Back);
    step(2);
    EXPECT_EQ(host->linkPanel(), nullptr);

    AppManager::shared()->openUrl("https://example.org/varnok");
    step();
    ASSERT_NE(host->linkPanel(), nullptr) << "a web link with no browser to take it";
    EXPECT_NE(findNodeShowing("https://example.org/varnok"), nullptr) << dumpScene();
    tapNodeShowing("CLOSE");
    EXPECT_EQ(host->linkPanel(), nullptr);
}

TEST_F(StandInsTest, AnUnreadableLeaderboardIsKeptAsideNotOverwritten) {
    // The old host goes before its file is replaced, and the new one is built afterwards, so that
    // it meets the torn text on loading.
    host.reset();
    const std::string path = engine().files().writablePath(StandIns::kLeaderboardFile);
    std::ofstream(path) << "{\"VARNOKLEADERBOARD1\": 4";  // torn by an old crash
    restartHost();
    EXPECT_EQ(host->leaderboard().best(kBoard), -1);
    std::ifstream aside(path + ".corrupt");
    std::stringstream kept;
    kept << aside.rdbuf();
    // The copy set aside must hold the same bytes, torn end included, so that the data can still
    // be recovered by hand.
    EXPECT_EQ(kept.str(), "{\"VARNOKLEADERBOARD1\": 4");
    EXPECT_TRUE(logContains(StandIns::kLeaderboardFile));
}

TEST_F(StandInsTest, AStoredScoreOutOfRangeCountsAsNeverSent) {
    // Scores count enemies slain; an edited file's value outside 0..INT_MAX is left out,
    // logged, and the next real score takes its place.
    struct Row {
        const char* stored;
        int best;
    };
    const Row rows[] = {{"0", 0},           {"2147483647", 2147483647},   {"-3", -1},
                        {"2147483648", -1}, {"-9223372036854775808", -1}, {"1.5", -1}};
    const std::string path = engine().files().writablePath(StandIns::kLeaderboardFile);
    for (const Row& row : rows) {
        host.reset();
        std::ofstream(path, std::ios::trunc) << "{\"" << kBoard << "\": " << row.stored << "}";
        engine().log().clear();
        restartHost();
        EXPECT_EQ(host->leaderboard().best(kBoard), row.best) << row.stored;
        EXPECT_EQ(logContains("is left out"), row.best == -1) << row.stored;
        if (row.best != -1) continue;
        AppManager::shared()->sendScore(2, kBoard);
        EXPECT_EQ(host->leaderboard().best(kBoard), 2) << row.stored;
    }
}

TEST_F(StandInsTest, AnAchievementIsAnnouncedOnlyTheFirstTimeEver) {
    runScene(engine::Scene::create());
    AppManager::shared()->submitAchievement(VARNOK_ACHIEVEMENT_10);
    // Sent twice before a frame passes, so the second call has to be recognised as a repeat even
    // before the first notice has been drawn.
    AppManager::shared()->submitAchievement(VARNOK_ACHIEVEMENT_10);
    step();
    EXPECT_EQ(countInOverlay("AchievementToast"), 1);
    // Turns the notice's seconds into updates at 60 a second, with one extra to get past the end.
    updateOnly(static_cast<int>(AchievementToast::kSeconds * 60) + 1);
    EXPECT_EQ(countInOverlay("AchievementToast"), 0) << "the notice should go by itself";

    restartHost();
    // Read back from disk by the new host, which is what silences the third submission.
    EXPECT_TRUE(host->achievements().has(VARNOK_ACHIEVEMENT_10));
    AppManager::shared()->submitAchievement(VARNOK_ACHIEVEMENT_10);
    step();
    EXPECT_EQ(countInOverlay("AchievementToast"), 0);
}

// What a player reads: names, not the build's identifiers; and the notice keeps clear of
// the fight's level and power labels, whose bottom edge is at y = 527.
TEST_F(StandInsTest, PanelsSpeakInWordsAndTheNoticeKeepsClearOfTheLabels) {
    runScene(engine::Scene::create());
    AppManager::shared()->sendScore(12, kBoard);
    AppManager::shared()->showLeaderBoard();
    step();
    EXPECT_NE(findNodeShowing("Enemies slain"), nullptr) << dumpScene();
    EXPECT_NE(findNodeShowing("12"), nullptr) << dumpScene();
    EXPECT_EQ(findNodeShowing(kBoard), nullptr);
    host->leaderboardPanel()->close();

    AppManager::shared()->submitAchievement(VARNOK_ACHIEVEMENT_30);
    step();
    ASSERT_NE(host->toast(), nullptr);
    EXPECT_NE(findNodeShowing("ACHIEVEMENT: 30 enemies slain"), nullptr) << dumpScene();
    EXPECT_GE(host->toast()->getWorldBoundingBox().minY(), 570)
        << "over the level and power labels";
}

// A player in a window never reads the terminal: a refused save shows in the window, once,
// naming the folder, and goes by itself. A folder replaced by a file refuses even root.
TEST_F(StandInsTest, ARefusedSaveShowsTheNoticeOnceNamingTheFolder) {
    runScene(engine::Scene::create());
    const std::filesystem::path folder =
        std::filesystem::path(engine().store().path()).parent_path();
    std::filesystem::remove_all(folder);
    std::ofstream(folder) << "not a folder";
    auto refusedSave = [this](bool value) {
        engine().store().setBool("isSoundOn", value);
        EXPECT_FALSE(engine().store().flush());
        step();
    };
    refusedSave(false);
    ASSERT_NE(host->saveNotice(), nullptr);
    // The window's fonts have capitals only: the folder is named, in its own case, in the
    // terminal's line, and the panel points there.
    EXPECT_NE(findNodeShowing(SaveNotice::kWhereLine), nullptr) << dumpScene();
    EXPECT_TRUE(logContains("the data folder " + folder.string() + " cannot be written"));
    const engine::Rect panel = host->saveNotice()->getWorldBoundingBox();
    for (const auto& child : host->saveNotice()->getChildren()) {
        const engine::Rect box = child->getWorldBoundingBox();
        EXPECT_TRUE(box.minX() >= panel.minX() && box.maxX() <= panel.maxX() &&
                    box.minY() >= panel.minY() && box.maxY() <= panel.maxY())
            << child->className() << " runs off the notice";
    }
    EXPECT_LE(panel.maxY(), 70) << "over the tutorial's text, above its play button";
    refusedSave(true);
    EXPECT_EQ(countInOverlay("SaveNotice"), 1);
    step(static_cast<int>(SaveNotice::kSeconds * 60) + 2);
    EXPECT_EQ(countInOverlay("SaveNotice"), 0) << "the notice goes by itself";
    refusedSave(false);
    EXPECT_EQ(countInOverlay("SaveNotice"), 0) << "once a run is enough";
    std::filesystem::remove(folder);
    std::filesystem::create_directories(folder);
}

TEST_F(StandInsTest, APanelTakesEveryKeyAndItsButtonAnswersBackAndEnter) {
    runScene(engine::Scene::create());
    std::vector<engine::Key> gameKeys;
    engine().events().setKeyHandler("game", [&](engine::Key key) {
        gameKeys.push_back(key);
        return true;
    });
    AppManager::shared()->showRewardedVideo(nullptr);
    step();
    engine().events().injectKey(engine::Key::Space);
    engine().events().injectKey(engine::Key::C);
    step(2);
    EXPECT_EQ(notEarned.size(), 1u) << "Space pressed the video's skip button";
    EXPECT_TRUE(gameKeys.empty()) << "the game heard keys under the video";

    engine().events().injectKey(engine::Key::Space);
    step();
    EXPECT_EQ(gameKeys, std::vector<engine::Key>{engine::Key::Space})
        << "with the panel gone the game hears them";

    AppManager::shared()->showLeaderBoard();
    step();
    engine().events().injectKey(engine::Key::Back);
    step(2);
    EXPECT_EQ(host->leaderboardPanel(), nullptr) << "Escape closes the leaderboard";
}

// The host has answered for its video (a script's host call): the video goes at once and
// reports nothing more, so the next tap reaches the game.
TEST_F(StandInsTest, ADismissedVideoGoesAtOnceWithoutAReport) {
    runCountingScreen();
    AppManager::shared()->showRewardedVideo(nullptr);
    step();
    host->dismissVideo();
    // Checked without stepping a frame: the video has to be gone by the time the call returns.
    EXPECT_EQ(host->video(), nullptr);
    tap(568, 320);
    EXPECT_EQ(gameTouches, 1);
    // Longer than a full video, so a countdown that outlived its node would report within this
    // time.
    updateOnly(RewardedVideoOverlay::kFrames + 1);
    EXPECT_TRUE(watched.empty());
    EXPECT_TRUE(notEarned.empty());
}

TEST_F(StandInsTest, EveryHostMethodIsAnsweredHereAndDeclaredForTheApp) {
    std::string manager = HostMethods::kManagerClass;
    std::replace(manager.begin(), manager.end(), '/', '.');
    const std::set<std::string> declared[] = {documentedMethods("VARNOK_ACTIVITY_CLASS"),
                                              documentedMethods("`" + manager + "`")};
    std::set<std::string> expected[2];
    for (const HostMethod& method : HostMethods::kAll) {
        EXPECT_TRUE(hostTable().answers(method.classPath(), method.name, method.signature))
            << method.classPath() << "." << method.name << method.signature << " has no stand-in";
        expected[method.owner == HostClass::Activity ? 0 : 1].insert(javaDeclaration(method));
    }
    EXPECT_EQ(declared[0], expected[0])
        << "the main activity's methods in " << VARNOK_HOST_METHODS_DOC;
    EXPECT_EQ(declared[1], expected[1]) << "the manager's methods in " << VARNOK_HOST_METHODS_DOC;
}

TEST_F(StandInsTest, AGoneHostAnswersNothing) {
    host.reset();
    hostTable().clearCalls();
    BridgeManager::showBanner();
    // The table records a call even when nobody answers it, and found tells the two cases apart.
    // The size is asserted because the next line reads the first entry.
    ASSERT_EQ(hostTable().calls().size(), 1u);
    EXPECT_FALSE(hostTable().calls()[0].found);
    EXPECT_EQ(countInOverlay("BannerStrip"), 0);
}

}  // namespace
}  // namespace desktop

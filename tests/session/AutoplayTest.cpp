// Ten minutes of play by the autoplay bot, headless: the perfect bot gets past the first
// boss, the random one dies, revives, gives up and retries, and both end cleanly with the
// one-line summary.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "ProgramRun.h"
#include "ScratchDir.h"

namespace {

constexpr long kTenMinutes = 36000;

struct Summary {
    int challenges = 0, slain = 0, highestCombo = 0, revives = 0;
    long frames = 0;
};

size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + what.size()))
        ++n;
    return n;
}

// The summary must be the one line of its kind on stdout; ADD_FAILURE otherwise.
Summary summaryOf(const ProgramResult& run) {
    static const std::regex line(
        R"(^autoplay: challenges=(\d+) slain=(\d+) highestCombo=(\d+) revives=(\d+) frames=(\d+)$)",
        std::regex::multiline);
    Summary s;
    auto it = std::sregex_iterator(run.out.begin(), run.out.end(), line);
    if (it == std::sregex_iterator() || std::next(it) != std::sregex_iterator()) {
        ADD_FAILURE() << "expected exactly one summary line on stdout; " << run.describe();
        return s;
    }
    const std::smatch& m = *it;
    s = {std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]), std::stol(m[5])};
    return s;
}

ProgramResult autoplay(const std::string& mode) {
    ScratchDir scratch("autoplay");
    return ProgramRun::run(
        VARNOK_PROGRAM,
        {"--headless", "--verbose", mode, "--frames", std::to_string(kTenMinutes), "--seed", "5",
         "--data-dir", (scratch / "data").string()},
        scratch.path());
}

TEST(AutoplayTest, PerfectBotReachesTheTenthChallengeInTenMinutes) {
    const ProgramResult run = autoplay("--autoplay");
    ASSERT_EQ(run.exitCode, 0) << run.describe();
    const Summary s = summaryOf(run);
    EXPECT_EQ(s.frames, kTenMinutes);
    EXPECT_GE(s.challenges, 10);
    EXPECT_GE(s.slain, s.challenges - 1);
    EXPECT_GE(s.highestCombo, 5) << "the bot releases combo strikes";
}

// The bot's choices show in the game's and the desktop host's log lines.
TEST(AutoplayTest, RandomBotDiesRevivesGivesUpAndRetries) {
    const ProgramResult run = autoplay("--autoplay=random");
    ASSERT_EQ(run.exitCode, 0) << run.describe();
    const Summary s = summaryOf(run);
    EXPECT_EQ(s.frames, kTenMinutes);
    EXPECT_GE(s.revives, 1);
    EXPECT_GE(count(run.err, "host: rewarded video watched"), 1u)
        << "a revive is paid for with a video";
    const size_t giveUps = count(run.err, "Zorvik: dead button clicked");
    const size_t runs =
        count(run.err, "Load res/player");  // each play screen loads the hero's sheet
    EXPECT_GE(giveUps, 1u);
    EXPECT_GE(runs, 2u);
    EXPECT_GE(runs, giveUps) << "every give-up but one at the very end is followed by a retry";
}

}  // namespace

// The monkey itself: a seed replays the same run (so a reported violation can be looked
// at again), and a bad option is refused with its name.
#include <gtest/gtest.h>

#include "monkey/MonkeyCommandLine.h"
#include "monkey/MonkeyRun.h"

namespace {

// Checks that equal monkey options give equal runs, and that the command line parser turns away
// bad values. The helper fills in the options directly, fails the calling test if the run reports
// a broken invariant, and hands back the summary text. The replay and late-start tests compare or
// search that text, while the option test goes through the parser and starts no run.
std::string runOnce(long events, uint32_t seed, int fromChallenge = 1) {
    monkey::MonkeyOptions options;
    options.events = events;
    options.seed = seed;
    options.fromChallenge = fromChallenge;
    monkey::MonkeyRun run(options);
    const auto failure = run.run();
    EXPECT_FALSE(failure) << (failure
                                  ? failure->violation.invariant + ": " + failure->violation.detail
                                  : "");
    return run.summary();
}

TEST(MonkeyRunTest, ASeedReplaysTheSameRun) {
    const std::string first = runOnce(3000, 77);
    EXPECT_NE(first.find("violations=0"), std::string::npos) << first;
    EXPECT_EQ(runOnce(3000, 77), first);
    // Without this, a run that ignored its seed would still pass the comparison above.
    EXPECT_NE(runOnce(3000, 78), first);
}

TEST(MonkeyRunTest, RunsCanStartInTheLateChallenges) {
    const std::string summary = runOnce(3000, 77, 120);
    const size_t deepest = summary.find("deepest=level:");
    ASSERT_NE(deepest, std::string::npos) << summary;
    // The marker is 14 characters long, so the substring begins at the number, and stoi stops at
    // the first non-digit: "deepest=level:125 x" gives 125.
    EXPECT_GE(std::stoi(summary.substr(deepest + 14)), 120) << summary;
}

TEST(MonkeyRunTest, BadOptionsAreRefusedByName) {
    struct Case {
        std::vector<std::string> args;
        const char* named;
    } cases[] = {
        {{"--events", "0"}, "--events"},
        {{"--events", "12x"}, "--events"},
        {{"--seed", "-3"}, "--seed"},
        {{"--seed"}, "--seed needs a value"},
        {{"--frames", "9"}, "--frames"},
        {{"--from-challenge", "0"}, "--from-challenge"},
        {{"--from-challenge", "10001"}, "--from-challenge"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        try {
            monkey::MonkeyCommandLine::parse(c.args);
            // Reached only when parse returns without throwing.
            ADD_FAILURE() << "accepted";
        } catch (const monkey::OptionsError& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
    }
    const auto options = monkey::MonkeyCommandLine::parse({"--events", "200000", "--seed", "9"});
    EXPECT_EQ(options.events, 200000);
    EXPECT_EQ(options.seed, 9u);
}

}  // namespace

// varnok_monkey: a seeded random stream of events over every screen of the game, with its
// invariants checked after each. Exit 0 when all held, 1 on a violation, 2 on bad input.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "engine/base/ResourceError.h"
#include "monkey/MonkeyCommandLine.h"
#include "monkey/MonkeyRun.h"

namespace {

// Prints the broken rule, the recent events and a replay command to stderr, and returns 1, which
// `main` uses as the exit status. `run` must still be alive, since the events are read from it.
int report(const monkey::MonkeyRun& run, const monkey::MonkeyRun::Failure& failure, uint32_t seed) {
    std::fprintf(
        stderr, "monkey: invariant \"%s\" violated at event %ld (frame %llu), seed %u: %s\n",
        failure.violation.invariant.c_str(), failure.event,
        static_cast<unsigned long long>(failure.frame), seed, failure.violation.detail.c_str());
    std::fprintf(stderr, "monkey: the last events:\n");
    for (const std::string& line : run.recentEvents()) std::fprintf(stderr, "  %s\n", line.c_str());
    std::fprintf(stderr, "monkey: replay with: scripts/monkey --events %ld --seed %u --trace\n",
                 failure.event, seed);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    monkey::MonkeyOptions options;
    try {
        options = monkey::MonkeyCommandLine::parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const monkey::OptionsError& e) {
        std::fprintf(stderr, "monkey: %s\n", e.what());
        return 2;
    }
    // Answered before a MonkeyRun exists, so the usage text needs no engine or resources.
    if (options.help) {
        std::fputs(monkey::MonkeyCommandLine::usage().c_str(), stdout);
        return 0;
    }
    try {
        monkey::MonkeyRun run(options);
        const auto failure = run.run();
        // The failure report goes to stderr before the summary goes to stdout, and the summary is
        // printed whether or not a rule broke.
        const int status = failure ? report(run, *failure, options.seed) : 0;
        std::printf("%s\n", run.summary().c_str());
        return status;
    } catch (const engine::ResourceError& e) {
        std::fprintf(stderr, "monkey: %s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        // Other standard exceptions also end with 2, which leaves status 1 to violated invariants.
        std::fprintf(stderr, "monkey: %s\n", e.what());
        return 2;
    }
}

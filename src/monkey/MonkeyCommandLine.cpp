// Reading the monkey's options.
#include "monkey/MonkeyCommandLine.h"

#include <charconv>
#include <limits>

namespace monkey {
namespace {

// Parses the whole of `text` as a number within `lowest` to `highest`, both included, or throws an
// OptionsError that names the option and quotes the text. Leaving `highest` at the type's maximum
// means no upper bound, and the message then says only "of at least".
template <class Number>
Number wholeNumber(const std::string& option, const std::string& text, Number lowest,
                   Number highest = std::numeric_limits<Number>::max()) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    // `last != end` rejects trailing characters, so "12x" fails although from_chars reads 12 from
    // it. A number too big for the type sets `error`, and an unsigned type accepts no minus sign.
    // For --from-challenge, 20000 parses but exceeds 10000, so the message says "from 1 to 10000".
    if (text.empty() || error != std::errc() || last != end || value < lowest || value > highest) {
        std::string range = "of at least " + std::to_string(lowest);
        if (highest != std::numeric_limits<Number>::max())
            range = "from " + std::to_string(lowest) + " to " + std::to_string(highest);
        throw OptionsError(option + " needs a whole number " + range + ", not \"" + text + "\"");
    }
    return value;
}

// Far enough for bosses of thousands of health; short of where the enemy's numbers would
// outgrow an int.
constexpr int kLatestChallenge = 10000;

}  // namespace

// Reads the arguments from left to right over the defaults in MonkeyOptions; a repeated option
// keeps its last value. --help does not end the loop, so a bad option after it still throws.
MonkeyOptions MonkeyCommandLine::parse(const std::vector<std::string>& args) {
    MonkeyOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves `i` on to the option's value, so the loop's own increment then lands on the next
        // option. `arg` stays bound to the option's element, which keeps its name right in the
        // error messages. The next argument is taken whatever it looks like: "--seed --trace"
        // hands "--trace" to wholeNumber, which rejects it.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw OptionsError(arg + " needs a value");
            return args[++i];
        };
        if (arg == "--events")
            options.events = wholeNumber<long>(arg, value(), 1);
        else if (arg == "--seed")
            options.seed = wholeNumber<uint32_t>(arg, value(), 0);
        else if (arg == "--from-challenge")
            options.fromChallenge = wholeNumber<int>(arg, value(), 1, kLatestChallenge);
        else if (arg == "--resources")
            options.resources = value();
        else if (arg == "--trace")
            options.trace = true;
        else if (arg == "--help" || arg == "-h")
            options.help = true;
        else
            throw OptionsError("unknown option \"" + arg + "\" (see --help)");
    }
    return options;
}

std::string MonkeyCommandLine::usage() {
    return "usage: varnok_monkey [--events N] [--seed S] [--from-challenge L] [--resources DIR] "
           "[--trace]\n"
           "  --events N       events to run (default 1000)\n"
           "  --seed S         seed of the event stream and of the game's random sources (default "
           "1)\n"
           "  --from-challenge L  every run starts at challenge L (1 to 10000), the earlier ones "
           "won\n"
           "                   with random rewards (default 1)\n"
           "  --resources DIR  the asset folder (default: the repository's Resources/)\n"
           "  --trace          print every event as it happens\n"
           "Exit status: 0 when every invariant held, 1 on a violated invariant, 2 on bad input.\n";
}

}  // namespace monkey

// Reading the monkey's options.
#include "monkey/MonkeyCommandLine.h"

#include <charconv>

namespace monkey {
namespace {

// Turns the argument list into a MonkeyOptions in one pass from left to right. Numeric options go
// through wholeNumber(), and bad input leaves parse() as an OptionsError that names the option. A
// repeated option overwrites the earlier value, and --help only sets a flag, so a bad argument
// after it still throws.
template <class Number>
Number wholeNumber(const std::string& option, const std::string& text, Number lowest) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    // The whole text must be consumed: "12x" stops at the x, so last is not end. A seed of "-1"
    // fails because from_chars takes no minus sign for unsigned types, and 4294967296 fails as out
    // of range for uint32_t.
    if (text.empty() || error != std::errc() || last != end || value < lowest)
        throw OptionsError(option + " needs a whole number of at least " + std::to_string(lowest) +
                           ", not \"" + text + "\"");
    return value;
}

}  // namespace

MonkeyOptions MonkeyCommandLine::parse(const std::vector<std::string>& args) {
    MonkeyOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves i onto the value so the loop does not read it as an option: for "--events 50" i
        // goes from 0 to 1, then ++i makes it 2.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw OptionsError(arg + " needs a value");
            return args[++i];
        };
        if (arg == "--events")
            options.events = wholeNumber<long>(arg, value(), 1);
        else if (arg == "--seed")
            options.seed = wholeNumber<uint32_t>(arg, value(), 0);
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
    return "usage: varnok_monkey [--events N] [--seed S] [--resources DIR] [--trace]\n"
           "  --events N       events to run (default 1000)\n"
           "  --seed S         seed of the event stream and of the game's random sources (default 1)\n"
           "  --resources DIR  the asset folder (default: the repository's Resources/)\n"
           "  --trace          print every event as it happens\n"
           "Exit status: 0 when every invariant held, 1 on a violated invariant, 2 on bad input.\n";
}

}  // namespace monkey

// Parsing of the session's options.
#include "automation/SessionCommandLine.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

namespace automation {
namespace {

// Reads the argument list once from left to right into a SessionOptions, and stops at the first
// bad word with a CommandLineError. Each word is offered to the caller's own flags, then split at
// an equals sign and compared with the option names; an option that needs a value takes it from
// after the sign or from the next word. When an option is repeated, the last one wins. Rules
// between two options wait until the loop is over, so their order does not matter.
long parseCount(const std::string& option, const std::string& text, long min) {
    char* end = nullptr;
    // strtol reports overflow through errno and leaves it alone on success, so an old error would
    // refuse a good number.
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    // Empty text has to be tested by itself: strtol gives 0 for it with `end` on the terminator,
    // so "--frames=" would pass as 0. For "12x" `end` stops at the x.
    if (text.empty() || *end != '\0' || errno != 0 || value < min) {
        throw CommandLineError(option + " needs a whole number of at least " + std::to_string(min) +
                               ", got \"" + text + "\"");
    }
    return value;
}

uint32_t parseSeed(const std::string& text) {
    char* end = nullptr;
    errno = 0;
    const unsigned long long value = std::strtoull(text.c_str(), &end, 10);
    // strtoull takes a minus sign and wraps the result: with 64 bits "-18446744073709551615" would
    // come out as 1 and pass the range check.
    if (text.empty() || *end != '\0' || errno != 0 || text[0] == '-' ||
        value > std::numeric_limits<uint32_t>::max()) {
        throw CommandLineError("--seed needs a whole number from 0 to 4294967295, got \"" + text +
                               "\"");
    }
    return static_cast<uint32_t>(value);
}

app::AutoplayMode parseAutoplay(const std::string& text) {
    if (text == "perfect") return app::AutoplayMode::Perfect;
    if (text == "random") return app::AutoplayMode::Random;
    throw CommandLineError("--autoplay takes perfect or random, got \"" + text + "\"");
}

}  // namespace

app::SessionOptions SessionCommandLine::parse(const std::vector<std::string>& args,
                                              const ExtraFlag& extra) {
    app::SessionOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        // Sees the whole word, equals sign included. A word already taken as a value is not
        // offered here: in "--shot --help" the second word is the file name.
        if (extra && extra(args[i])) continue;
        std::string arg = args[i];
        std::string inlineValue;
        bool hasInline = false;
        // The first equals sign splits, so "--shot=a=b.png" gives the value "a=b.png".
        if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            hasInline = true;
        }
        // Call it at most once for an option, since it moves `i` on. The next word is taken even
        // with a leading dash: "--frames -5" reaches parseCount, which refuses it.
        auto value = [&]() -> std::string {
            if (hasInline) return inlineValue;
            if (i + 1 >= args.size()) throw CommandLineError(arg + " needs a value");
            return args[++i];
        };
        auto noValue = [&]() {
            if (hasInline) throw CommandLineError(arg + " takes no value");
        };

        if (arg == "--assets")
            o.assetsDir = value();
        else if (arg == "--data-dir")
            o.dataDir = value();
        else if (arg == "--seed")
            o.seed = parseSeed(value());
        else if (arg == "--mute") {
            noValue();
            o.mute = true;
        } else if (arg == "--headless") {
            noValue();
            o.headless = true;
        } else if (arg == "--frames")
            o.frames = parseCount(arg, value(), 0);
        else if (arg == "--shot")
            o.shot = value();
        else if (arg == "--script")
            o.script = value();
        else if (arg == "--record")
            o.record = value();
        else if (arg == "--dump")
            o.dump = value();
        else if (arg == "--verbose") {
            noValue();
            o.verbose = true;
        } else if (arg == "--autoplay") {
            // The mode is optional, so it only counts after an equals sign; a mode as the
            // next word would otherwise be read as an unknown option.
            if (!hasInline && i + 1 < args.size() &&
                (args[i + 1] == "perfect" || args[i + 1] == "random"))
                throw CommandLineError(
                    "--autoplay takes its mode after an equals sign: --autoplay=" + args[i + 1]);
            o.autoplay = hasInline ? parseAutoplay(inlineValue) : app::AutoplayMode::Perfect;
        } else if (arg == "--screenshot-dir")
            o.screenshotDir = value();
        else if (arg == "--screenshot-every")
            o.screenshotEvery = parseCount(arg, value(), 1);
        else
            throw CommandLineError("unknown option \"" + args[i] + "\" (see --help)");
    }
    // parseCount has refused 0 for --screenshot-every, so 0 here means that no interval was given.
    if (!o.screenshotDir.empty() && o.screenshotEvery == 0) o.screenshotEvery = 60;
    if (o.screenshotEvery > 0 && o.screenshotDir.empty()) {
        throw CommandLineError("--screenshot-every needs --screenshot-dir");
    }
    return o;
}

}  // namespace automation

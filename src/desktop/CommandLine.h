// The desktop program's options, read from argv: the session's own and --help. A bad
// option is an error that names it.
#pragma once

#include <string>
#include <vector>

#include "automation/SessionCommandLine.h"

namespace desktop {

using app::AutoplayMode;
using automation::CommandLineError;

struct Options : app::SessionOptions {
    bool help = false;
    bool version = false;
    // The advert placeholders a phone's adverts stand in for (developers, the pictures).
    bool placeholders = false;
};

class CommandLine {
public:
    // Throws CommandLineError naming the option that is wrong.
    static Options parse(const std::vector<std::string>& args);
    static std::string usage();
    // "varnok VERSION".
    static std::string versionLine();
    // $XDG_DATA_HOME/varnok, else ~/.local/share/varnok.
    static std::string defaultDataDir();
};

}  // namespace desktop

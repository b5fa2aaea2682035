// Parsing of the desktop program's options: the session's, and the help.
#include "desktop/CommandLine.h"

#include <cstdlib>

#include "controls/KeyControls.h"

namespace desktop {

// Reads the desktop program's arguments through the shared session parser, and supplies the texts
// and the default data folder that go with them. `parse` hands that parser a function for the
// desktop's own flags, which writes them straight into the result, while the session's options
// come back as a return value. Errors from either side leave as CommandLineError. The usage text
// ends with the key table's own help, so a changed binding shows up there by itself.
Options CommandLine::parse(const std::vector<std::string>& args) {
    Options o;
    auto help = [&o](const std::string& arg) {
        // Each assignment is also the return value: it sets the flag and tells the parser that the
        // word is used up. Parsing then goes on, so a bad option after --help is still an error.
        if (arg == "--help" || arg == "-h") return o.help = true;
        if (arg == "--version") return o.version = true;
        if (arg == "--placeholders") return o.placeholders = true;
        // The session's parser does not know these names and would call "--help=1" an unknown
        // option; caught here, the message says what is wrong with it.
        for (const char* flag : {"--help", "--version", "--placeholders"})
            if (arg.rfind(std::string(flag) + "=", 0) == 0)
                throw CommandLineError(std::string(flag) + " takes no value");
        return false;
    };
    // Replaces only the base part, after the flags have been set during the call. A flag set by
    // `help` must therefore live outside SessionOptions, or this assignment would overwrite it.
    static_cast<app::SessionOptions&>(o) = automation::SessionCommandLine::parse(args, help);
    return o;
}

std::string CommandLine::usage() {
    // The option texts are written by hand: a default such as the 60 frames of --screenshot-every
    // has to be changed here and in the parser together.
    return "Usage: varnok [options]\n"
           "\n"
           "Plays Varnok in a window (1136 x 640, resizable; F11 toggles fullscreen).\n"
           "\n"
           "Options:\n"
           "  --assets DIR             resource folder with res/, fonts/, sounds/\n"
           "  --data-dir DIR           folder for settings, leaderboard and screenshot.png\n"
           "                           (default $XDG_DATA_HOME/varnok, else "
           "~/.local/share/varnok)\n"
           "  --seed N                 seed both random sources, so a run can be replayed\n"
           "  --mute                   open no audio device\n"
           "  --headless               run without a window, frames as fast as possible\n"
           "  --frames N               stop after N logical frames (1/60 s each); headless runs\n"
           "                           without a script default to 600\n"
           "  --shot FILE              save the last frame as a 1136 x 640 PNG\n"
           "  --dump FILE              write the last frame's scene tree as JSON\n"
           "  --script FILE            run the commands of FILE (wait, settle, at, tap, press, "
           "move,\n"
           "                           release, tapnode, key, shot, dump, host, background,\n"
           "                           foreground, lowmemory, quit)\n"
           "  --record FILE            write every touch, key and lifecycle event of the run, "
           "with\n"
           "                           its frame and the seed, as a script that replays it\n"
           "  --autoplay[=perfect|random]\n"
           "                           let a bot play; prints a one-line summary at the end\n"
           "  --screenshot-dir DIR     write a picture series of the run into DIR\n"
           "  --screenshot-every N     one picture every N frames (default 60)\n"
           "  --verbose                also the game's debug lines (warnings and errors always "
           "show)\n"
           "  --placeholders           show the advert placeholders (banner, interstitials, a\n"
           "                           five-second video) where a phone shows adverts\n"
           "  --version                print the version and stop\n"
           "  --help                   show this text\n"
           "\n"
           "Keys (each presses the button or taps the place it stands for):\n" +
           controls::KeyControls::help();
}

std::string CommandLine::versionLine() { return std::string("varnok ") + VARNOK_VERSION; }

std::string CommandLine::defaultDataDir() {
    // A variable that is set but empty counts as missing; otherwise the folder would become
    // "/varnok" at the root.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/varnok";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/varnok";
    // With neither variable the path is relative, so it depends on the folder the program is
    // started in.
    return "varnok-data";
}

}  // namespace desktop

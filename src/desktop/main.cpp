// The desktop program `varnok`: reads the options and runs one session.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "automation/Script.h"
#include "desktop/CommandLine.h"
#include "desktop/DesktopSession.h"
#include "engine/base/ResourceError.h"

// Turns the arguments into options, answers help or version without building a session, and
// otherwise returns the session's own status. Option and script errors end with 2, other
// exceptions with 1, each told on stderr.
int main(int argc, char** argv) {
    desktop::Options options;
    try {
        options = desktop::CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const desktop::CommandLineError& e) {
        std::fprintf(stderr, "varnok: %s\n", e.what());
        return 2;
    }
    // Looked at before version: with both set, only the usage is printed.
    if (options.help) {
        std::fputs(desktop::CommandLine::usage().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("%s\n", desktop::CommandLine::versionLine().c_str());
        return 0;
    }
    // Handlers are tried in order, so the general one stays last and leaves script errors their
    // own wording and status.
    try {
        desktop::DesktopSession session(options);
        return session.run();
    } catch (const automation::ScriptError& e) {
        std::fprintf(stderr, "varnok: script error: %s\n", e.what());
        return 2;
    } catch (const engine::ResourceError& e) {
        std::fprintf(stderr, "varnok: %s\n", e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "varnok: %s\n", e.what());
        return 1;
    }
}

// The browser program: in a page it hands its frames to the browser and returns at once;
// with --headless (under node) it runs the whole session, as the desktop program does.
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "automation/CommandLineError.h"
#include "automation/Script.h"
#include "automation/SessionCommandLine.h"
#include "web/WebSession.h"

namespace {

// The page's one game: it lives as long as the page, as a phone's game lives as long as its
// process, so the frames the browser calls find it after main() has returned.
web::WebSession& pageGame(app::SessionOptions options) {
    static std::optional<web::WebSession> game;
    game.emplace(std::move(options));
    return *game;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const app::SessionOptions options =
            automation::SessionCommandLine::parse(std::vector<std::string>(argv + 1, argv + argc));
        if (options.headless) return web::WebSession(options).run();
        pageGame(options).startInPage();
        return 0;
    } catch (const automation::CommandLineError& e) {
        std::fprintf(stderr, "varnok: %s\n", e.what());
        return 2;
    } catch (const automation::ScriptError& e) {
        std::fprintf(stderr, "varnok: script error: %s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "varnok: %s\n", e.what());
        return 1;
    }
}

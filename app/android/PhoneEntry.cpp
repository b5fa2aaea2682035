// SDL_main: the game's session booted the phone's way.
#include "app/android/PhoneEntry.h"

#include <exception>
#include <string>
#include <vector>

#include "app/GameSession.h"
#ifdef VARNOK_ANDROID_LOG
#include "app/android/AndroidLog.h"
#endif
#include "app/Script.h"
#include "app/SessionCommandLine.h"
#include "engine/Engine.h"
#include "engine/hostcalls/InstallJniHostCalls.h"

namespace {

app::SessionOptions readOptions(int argc, char** argv) {
    if (argc <= 1 || !argv) return {};
    return app::SessionCommandLine::parse(std::vector<std::string>(argv + 1, argv + argc));
}

// No keys and no stand-ins: what the back key does is the activity's business, and every
// host call goes to the Java classes.
app::GameSession::Host phoneHost() {
    app::GameSession::Host host;
    host.installHost = [](engine::Engine& engine) {
        if (!engine::installJniHostCalls(engine))
            engine::logError("SDL_main: no JVM loaded this library; host calls do nothing");
        return GameBoot::HostPieces();
    };
    host.processWideState = true;
    host.fillDisplay = true;
    host.debugLogAlways = true;
    host.assetsInPackage = true;
    host.defaultDataDir = engine::Backend::appDataDir();
    return host;
}

}  // namespace

int PhoneEntry::run(int argc, char** argv) {
#ifdef VARNOK_ANDROID_LOG
    AndroidLog::install();
#endif
    try {
        app::GameSession session(readOptions(argc, argv), phoneHost());
        return session.run();
    } catch (const app::CommandLineError& e) {
        engine::logError("SDL_main: %s", e.what());
        return 2;
    } catch (const app::ScriptError& e) {
        engine::logError("SDL_main: script error: %s", e.what());
        return 2;
    } catch (const engine::EngineAlreadyRunning& e) {
        engine::logErrorOutsideEngine("SDL_main: %s", e.what());
        return 1;
    } catch (const std::exception& e) {
        // Nothing may unwind into the Java thread that called us.
        engine::logError("SDL_main: %s", e.what());
        return 1;
    }
}

extern "C" __attribute__((visibility("default"))) int SDL_main(int argc, char** argv) {
    return PhoneEntry::run(argc, argv);
}

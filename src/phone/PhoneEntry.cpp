// SDL_main: the game's session booted the phone's way.
#include "phone/PhoneEntry.h"

#include <exception>
#include <string>
#include <vector>

#include "app/GameSession.h"
#ifdef VARNOK_ANDROID_LOG
#include "phone/AndroidLog.h"
#endif
// The test options a Java host on a desktop may pass (a script, a recording, the bot).
#include "automation/Script.h"
#include "automation/SessionAutomation.h"
#include "automation/SessionCommandLine.h"
#include "engine/Engine.h"
#include "engine/hostcalls/InstallJniHostCalls.h"

namespace phone {
namespace {

app::SessionOptions readOptions(int argc, char** argv) {
    if (argc <= 1 || !argv) return {};
    return automation::SessionCommandLine::parse(std::vector<std::string>(argv + 1, argv + argc));
}

// No keys and no stand-ins: what the back key does is the activity's business, and every
// host call goes to the Java classes.
app::GameSession::Program phoneProgram() {
    app::GameSession::Program program;
    program.installHostCalls = [](engine::Engine& engine) {
        if (!engine::installJniHostCalls(engine))
            engine::logError("SDL_main: no JVM loaded this library; host calls do nothing");
        return app::GameBoot::HostPieces();
    };
    program.processWideState = true;
    program.fillDisplay = true;
    program.debugLogAlways = true;
    program.assetsInPackage = true;
    program.defaultDataDir = engine::Backend::appDataDir();
    return program;
}

}  // namespace

int PhoneEntry::run(int argc, char** argv) {
#ifdef VARNOK_ANDROID_LOG
    AndroidLog::install();
#endif
    try {
        return automation::SessionAutomation::makeSession(readOptions(argc, argv), phoneProgram())
            ->run();
    } catch (const automation::CommandLineError& e) {
        engine::logError("SDL_main: %s", e.what());
        return 2;
    } catch (const automation::ScriptError& e) {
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

}  // namespace phone

extern "C" __attribute__((visibility("default"))) int SDL_main(int argc, char** argv) {
    return phone::PhoneEntry::run(argc, argv);
}

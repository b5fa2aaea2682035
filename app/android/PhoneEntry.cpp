// SDL_main: the desktop program's session, booted the phone's way.
#include "app/android/PhoneEntry.h"

#include <exception>
#include <string>
#include <vector>

#include "desktop/CommandLine.h"
#include "app/GameSession.h"
#include "app/Script.h"
#include "engine/Engine.h"
#include "engine/hostcalls/JniHostCalls.h"

namespace {

desktop::Options readOptions(int argc, char** argv) {
    if (argc <= 1) {
        desktop::Options phone;
        phone.dataDir = engine::Backend::appDataDir();
        return phone;
    }
    return desktop::CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc));
}

desktop::DesktopSession::Hosting phoneHosting() {
    desktop::DesktopSession::Hosting hosting;
    hosting.installHost = [](engine::Engine& engine) {
        if (!engine::JniHostCalls::installInto(engine))
            engine::logError("SDL_main: no JVM loaded this library; host calls do nothing");
    };
    hosting.fillDisplay = true;
    hosting.assetsInPackage = true;
    return hosting;
}

}  // namespace

int PhoneEntry::run(int argc, char** argv) {
    try {
        desktop::DesktopSession session(readOptions(argc, argv), phoneHosting());
        return session.run();
    } catch (const desktop::CommandLineError& e) {
        engine::logError("SDL_main: %s", e.what());
        return 2;
    } catch (const desktop::ScriptError& e) {
        engine::logError("SDL_main: script error: %s", e.what());
        return 2;
    } catch (const std::exception& e) {
        // Nothing may unwind into the Java thread that called us.
        engine::logError("SDL_main: %s", e.what());
        return 1;
    }
}

extern "C" __attribute__((visibility("default"))) int SDL_main(int argc, char** argv) {
    return PhoneEntry::run(argc, argv);
}

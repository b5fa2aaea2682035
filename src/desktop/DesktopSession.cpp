// The desktop's choices, handed to the game's session.
#include "desktop/DesktopSession.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "automation/SessionAutomation.h"
#include "controls/KeyControls.h"
#include "desktop/AppIcon.h"
#include "desktop/WindowPlacementFile.h"
#include "desktop/standins/StandIns.h"
#include "engine/backend/NoDisplayError.h"

namespace desktop {
namespace {

std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// What the environment says of the display, for the refusal's message.
std::string displayEnvironment() {
    if (!environmentValue("DISPLAY").empty())
        return "DISPLAY=" + environmentValue("DISPLAY") + " cannot be opened";
    if (!environmentValue("WAYLAND_DISPLAY").empty())
        return "WAYLAND_DISPLAY=" + environmentValue("WAYLAND_DISPLAY") + " cannot be opened";
    return "neither DISPLAY nor WAYLAND_DISPLAY is set";
}

// Refuses before SDL starts when no display is named at all, and keeps SDL from probing
// Wayland where no compositor is named: libwayland would print a warning of its own ahead
// of ours. A driver the caller names (SDL_VIDEODRIVER) is left to SDL.
void prepareWindowDisplay() {
    if (!environmentValue("SDL_VIDEODRIVER").empty()) return;
    if (environmentValue("DISPLAY").empty() && environmentValue("WAYLAND_DISPLAY").empty())
        throw engine::NoDisplayError(engine::NoDisplayError::Reason::NoneNamed,
                                     "no display: " + displayEnvironment());
    if (environmentValue("WAYLAND_DISPLAY").empty()) setenv("SDL_VIDEODRIVER", "x11", 0);
}

// An installed program's assets lie beside it (under the prefix's share/); the build tree's
// program has none there and plays from the clone's folder it was built from.
std::string defaultResources() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const std::filesystem::path installed = self.parent_path() / VARNOK_INSTALLED_RESOURCES;
        if (std::filesystem::is_directory(installed / "res", error))
            return installed.lexically_normal().string();
    }
    return VARNOK_DEFAULT_RESOURCES;
}

// A closed terminal (SIGHUP) ends a window's run as a closed window does: SDL turns
// SIGTERM into the window system's quit, after which the recording and the window's place
// are written. A hang-up that the caller ignores (nohup) stays ignored.
void hangUpAsQuit() {
    struct sigaction current {};
    if (sigaction(SIGHUP, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) return;
    struct sigaction quit {};
    quit.sa_handler = [](int) { std::raise(SIGTERM); };
    sigemptyset(&quit.sa_mask);
    sigaction(SIGHUP, &quit, nullptr);
}

}  // namespace

DesktopSession::DesktopSession(const Options& options) {
    try {
        if (!options.headless) {
            prepareWindowDisplay();
            hangUpAsQuit();
        }
        // The host application answers when its video has ended, so the desktop's video
        // goes too when a script answers in its place.
        session_ = automation::SessionAutomation::makeSession(
            options, desktopProgram(options),
            [this](const std::string&) { standIns_->dismissVideo(); });
    } catch (const engine::NoDisplayError& e) {
        // A display that is named but refused is told apart from one never named, which the
        // message says already.
        std::string message = e.what();
        if (e.reason() != engine::NoDisplayError::Reason::NoneNamed)
            message += "; " + displayEnvironment();
        throw engine::NoDisplayError(e.reason(), message + "; --headless runs without one");
    }
}

DesktopSession::~DesktopSession() = default;

app::GameSession::Program DesktopSession::desktopProgram(const Options& options) {
    app::GameSession::Program program;
    const std::string dataDir =
        options.dataDir.empty() ? CommandLine::defaultDataDir() : options.dataDir;
    if (!options.headless) {
        program.windowPlacement = WindowPlacementFile(dataDir).load();
        // A window behind another is not being played: it goes to the background, and a
        // player who turns to another window finds the fight paused on return, as the
        // pause key leaves it, rather than resuming mid-attack; a phone keeps its own way.
        program.backgroundWhenUnfocused = true;
        program.pauseBeforeBackground = [](engine::Engine& engine) {
            return controls::KeyControls::pauseFight(engine);
        };
        program.atEnd = [dataDir](engine::Engine& engine) {
            if (const auto placement = engine.backend().windowPlacement())
                WindowPlacementFile(dataDir).save(*placement);
        };
    }
    const auto placeholders =
        options.placeholders ? StandIns::Placeholders::Shown : StandIns::Placeholders::Quiet;
    program.installHostCalls = [this, placeholders](engine::Engine& engine) {
        auto standIns = std::make_shared<StandIns>(engine, placeholders);
        standIns_ = standIns.get();
        return app::GameBoot::HostPieces(standIns);
    };
    program.afterLaunch = [this](engine::Engine& engine) {
        engine.backend().setWindowIcon(AppIcon::paint(AppIcon::kWindowSize));
        controls::KeyControls::install(engine, [this] { quitAsked_ = true; });
        warnOfDamagedSounds(engine);
    };
    program.quitRequested = [this] { return quitAsked_; };
    // A desktop window nobody sees is no window at all.
    program.requireDisplay = true;
    program.defaultAssetsDir = defaultResources();
    program.defaultDataDir = CommandLine::defaultDataDir();
    return program;
}

// The game plays on without a sound it cannot use (the log names it); someone at a terminal
// is told as well, since the installation they run is damaged.
void DesktopSession::warnOfDamagedSounds(engine::Engine& engine) {
    for (const auto& [file, reason] : engine.audio().unusableFiles())
        std::fprintf(
            stderr, "varnok: warning: the sound %s is damaged (%s); the game plays on without it\n",
            file.c_str(), reason.c_str());
}

}  // namespace desktop

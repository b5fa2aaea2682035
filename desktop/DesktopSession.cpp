// The desktop's choices, handed to the game's session.
#include "desktop/DesktopSession.h"

#include <cstdio>
#include <string>

#include "desktop/KeyControls.h"
#include "desktop/standins/StandIns.h"
#include "engine/backend/NoDisplayError.h"

namespace desktop {

DesktopSession::DesktopSession(const Options& options) {
    try {
        session_ = std::make_unique<app::GameSession>(options, desktopHost());
    } catch (const engine::NoDisplayError& e) {
        throw engine::NoDisplayError(std::string(e.what()) + "; --headless runs without one");
    }
}

DesktopSession::~DesktopSession() = default;

app::GameSession::Host DesktopSession::desktopHost() {
    app::GameSession::Host host;
    host.installHost = [this](engine::Engine& engine) {
        auto standIns = std::make_shared<StandIns>(engine);
        standIns_ = standIns.get();
        return GameBoot::HostPieces(standIns);
    };
    host.afterLaunch = [](engine::Engine& engine) {
        KeyControls::install(engine);
        warnOfDamagedSounds(engine);
    };
    // The host answers when its video has ended, so the desktop's video goes too.
    host.beforeHostAnswer = [this](const std::string&) { standIns_->dismissVideo(); };
    // A desktop window nobody sees is no window at all.
    host.requireDisplay = true;
    host.defaultAssetsDir = VARNOK_DEFAULT_RESOURCES;
    host.defaultDataDir = CommandLine::defaultDataDir();
    return host;
}

// The game plays on without a sound it cannot use (the log names it); someone at a terminal
// is told as well, since the installation they run is damaged.
void DesktopSession::warnOfDamagedSounds(engine::Engine& engine) {
    for (const auto& [file, reason] : engine.audio().unusableFiles())
        std::fprintf(stderr, "varnok: warning: the sound %s is damaged (%s); the game plays on without it\n",
                     file.c_str(), reason.c_str());
}

}  // namespace desktop

// Start-up and shut-down of the SDL libraries the backend uses.
#include "backend/sdl/SdlSession.h"

#include "engine/backend/NoDisplayError.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <stdexcept>
#include <string>

namespace engine {

SdlSession::SdlSession(bool withVideo)
    : subsystems_(withVideo ? SDL_INIT_VIDEO | SDL_INIT_EVENTS : SDL_INIT_EVENTS) {
    // A headless run has nobody pumping events to see SDL's quit request, so Ctrl-C must
    // keep its ordinary meaning there.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, withVideo ? "0" : "1");
    if (SDL_InitSubSystem(subsystems_) != 0) {
        if (withVideo)
            throw NoDisplayError(
                NoDisplayError::Reason::VideoCannotStart,
                std::string("no display: SDL's video cannot start (") + SDL_GetError() + ")");
        throw std::runtime_error(std::string("SDL cannot start: ") + SDL_GetError());
    }
    if (TTF_Init() != 0) {
        SDL_QuitSubSystem(subsystems_);
        throw std::runtime_error(std::string("SDL_ttf cannot start: ") + TTF_GetError());
    }
    // Done here, on the main thread, because the first picture load would otherwise do it
    // lazily on the loader thread.
    IMG_Init(IMG_INIT_PNG);
}

SdlSession::~SdlSession() {
    IMG_Quit();
    TTF_Quit();
    SDL_QuitSubSystem(subsystems_);
}

}  // namespace engine

// Start-up as a player meets it. The frames are only logic frames: a headless start draws
// nothing, and the home screen shows nothing until its sheets are in anyway.
#include "StartUpProbe.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <thread>

#include <SDL2/SDL_image.h>

#include <memory>
#include <vector>

#include "ChildProbe.h"
#include "HeadlessGame.h"
#include "engine/cache/TextureCache.h"
#include "game/SplashScene.h"

namespace varnok_bench {

namespace {

constexpr long kFrameLimit = 10000000;
// Between frames a window's loop sleeps; so does this one, briefly. A loop that spins needs
// a core to itself beside the loader's, and on a shared machine it measures the machine.
constexpr auto kBetweenFrames = std::chrono::microseconds(100);

}  // namespace

int StartUpProbe::interfaceSheetsCached(HeadlessGame& game) {
    int cached = 0;
    for (const std::string& sheet : SplashScene::interfaceSheets())
        if (game.engine().textures().get(sheet + ".png")) ++cached;
    return cached;
}

int StartUpProbe::run(double spawnedAt, bool deterministicLoads) {
    try {
        HeadlessGameOptions options;
        options.deterministicLoads = deterministicLoads;
        options.desktopHost = true;
        HeadlessGame game(std::move(options));
        const double engineUp = ChildProbe::monotonicSeconds();
        game.launch();
        const double launched = ChildProbe::monotonicSeconds();
        double longest = 0;
        double loadingWork = 0;
        long frames = 0;
        int sheets = interfaceSheetsCached(game);
        while (!game.homeButtonsBuilt() && frames < kFrameLimit) {
            const double start = ChildProbe::monotonicSeconds();
            game.frame();
            const double took = ChildProbe::monotonicSeconds() - start;
            longest = std::max(longest, took);
            // A frame in which a sheet arrived spent its time registering the frames and
            // turning the picture into a texture, work no loader thread can take over.
            const int now = interfaceSheetsCached(game);
            if (now != sheets) loadingWork += took;
            sheets = now;
            ++frames;
            if (!deterministicLoads) std::this_thread::sleep_for(kBetweenFrames);
        }
        const double ready = ChildProbe::monotonicSeconds();
        if (!game.homeButtonsBuilt()) {
            std::fprintf(stderr, "start-up probe: the home screen built no buttons in %ld frames\n",
                         frames);
            return 1;
        }
        ChildProbe::report("ready_s", ready - spawnedAt);
        ChildProbe::report("engine_s", engineUp - spawnedAt);
        ChildProbe::report("launched_s", launched - spawnedAt);
        ChildProbe::report("main_wait_s", game.engine().textures().mainThreadWaitSeconds());
        ChildProbe::report("longest_frame_s", longest);
        ChildProbe::report("loading_work_s", loadingWork);
        ChildProbe::report("frames", static_cast<double>(frames));
        ChildProbe::report("sheets", interfaceSheetsCached(game));
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "start-up probe: %s\n", error.what());
        return 1;
    }
}

int StartUpProbe::decodeSheets() {
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "decode probe: SDL_image cannot read PNG: %s\n", IMG_GetError());
        return 1;
    }
    std::vector<std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>> pictures;
    const double start = ChildProbe::monotonicSeconds();
    for (const std::string& sheet : SplashScene::interfaceSheets()) {
        const std::string path = std::string(VARNOK_RESOURCES_DIR) + "/" + sheet + ".png";
        pictures.emplace_back(IMG_Load(path.c_str()), SDL_FreeSurface);
        if (!pictures.back()) {
            std::fprintf(stderr, "decode probe: cannot decode %s: %s\n", path.c_str(),
                         IMG_GetError());
            return 1;
        }
    }
    ChildProbe::report("decode_s", ChildProbe::monotonicSeconds() - start);
    pictures.clear();
    IMG_Quit();
    return 0;
}

}  // namespace varnok_bench

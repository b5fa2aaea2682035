// Start-up as a player meets it. The frames are only logic frames: a headless start draws
// nothing, and the home screen shows nothing until its sheets are in anyway.
#include "StartUpProbe.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <thread>

#include <png.h>

#include <csetjmp>
#include <cstdint>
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

namespace {

struct PngReading {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngReading() { png_destroy_read_struct(&png, &info, nullptr); }
};

// One sheet through libpng's row reader straight into RGBA, as a careful program reads a
// file it did not write: every chunk's CRC and the stream's checksum checked. libpng leaves
// by longjmp on an error, so nothing with a destructor is made here after the setjmp.
bool decodeInto(FILE* file, std::vector<uint8_t>& rgba, std::vector<png_bytep>& rows) {
    PngReading reading;
    reading.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!reading.png) return false;
    reading.info = png_create_info_struct(reading.png);
    if (!reading.info || setjmp(png_jmpbuf(reading.png))) return false;
    png_init_io(reading.png, file);
    png_read_info(reading.png, reading.info);
    png_set_expand(reading.png);
    png_set_strip_16(reading.png);
    png_set_gray_to_rgb(reading.png);
    png_set_add_alpha(reading.png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(reading.png);
    png_read_update_info(reading.png, reading.info);
    const png_uint_32 width = png_get_image_width(reading.png, reading.info);
    const png_uint_32 height = png_get_image_height(reading.png, reading.info);
    rgba.resize(static_cast<size_t>(width) * height * 4);
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = &rgba[static_cast<size_t>(y) * width * 4];
    png_read_image(reading.png, rows.data());
    png_read_end(reading.png, nullptr);
    return true;
}

}  // namespace

// The same library on every build, so the yardstick is the same code wherever the game is
// measured.
int StartUpProbe::decodeSheets() {
    std::vector<std::vector<uint8_t>> pictures;
    std::vector<png_bytep> rows;
    const double start = ChildProbe::monotonicSeconds();
    for (const std::string& sheet : SplashScene::interfaceSheets()) {
        const std::string path = std::string(VARNOK_RESOURCES_DIR) + "/" + sheet + ".png";
        std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
        if (!file || !decodeInto(file.get(), pictures.emplace_back(), rows)) {
            std::fprintf(stderr, "decode probe: cannot decode %s\n", path.c_str());
            return 1;
        }
    }
    ChildProbe::report("decode_s", ChildProbe::monotonicSeconds() - start);
    return 0;
}

}  // namespace varnok_bench

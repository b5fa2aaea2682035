// Figure 8: writing a screenshot of the busy play screen. The yardstick is the writer the
// game used before, SDL_image's IMG_SavePNG at its default settings; the engine's writer
// encodes in libpng's fast mode and writes through a checked temporary file. Each
// iteration writes the same picture both ways into the same folder, alternating which goes
// first, and the ratio of the two totals is the figure. Both files are decoded back and
// compared with the picture, so the faster one is known to keep every pixel. Left out: the
// read-back of the frame from the renderer, which both share.
#include <SDL2/SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "BusyFight.h"
#include "HeadlessGame.h"
#include "backend/sdl/SdlHandles.h"

namespace varnok_bench {

namespace {

using Clock = std::chrono::steady_clock;

bool savePngAsBefore(const engine::Image& image, const std::string& path) {
    void* pixels = const_cast<uint8_t*>(image.rgba.data());
    engine::SdlPtr<SDL_Surface> surface(SDL_CreateRGBSurfaceWithFormatFrom(
        pixels, image.width, image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32));
    return surface && IMG_SavePNG(surface.get(), path.c_str()) == 0;
}

template <class Write>
double secondsOf(Write write, bool& ok) {
    const auto start = Clock::now();
    ok = write() && ok;
    return std::chrono::duration<double>(Clock::now() - start).count();
}

bool keepsEveryPixel(engine::ImageDecoder& decoder, const std::string& path,
                     const engine::Image& picture) {
    const engine::Image back = decoder.decode(path);
    return back.width == picture.width && back.height == picture.height &&
           back.rgba == picture.rgba;
}

void BM_ScreenshotWrite(benchmark::State& state) {
    HeadlessGame game(HeadlessGameOptions{});
    BusyFight fight(game.engine());
    engine::Engine& engine = game.engine();
    engine.draw();
    const engine::Image picture = engine.renderer().readFrame();
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("varnok-shot-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string before = (dir / "before.png").string();
    const std::string fast = (dir / "fast.png").string();
    engine::ImageDecoder& decoder = engine.imageDecoder();

    double beforeSeconds = 0;
    double fastSeconds = 0;
    bool ok = true;
    bool fastFirst = true;
    auto writeBefore = [&] { return savePngAsBefore(picture, before); };
    auto writeFast = [&] { return decoder.savePng(picture, fast); };
    for (auto _ : state) {
        double fastTime = 0;
        if (fastFirst) {
            fastTime = secondsOf(writeFast, ok);
            beforeSeconds += secondsOf(writeBefore, ok);
        } else {
            beforeSeconds += secondsOf(writeBefore, ok);
            fastTime = secondsOf(writeFast, ok);
        }
        fastFirst = !fastFirst;
        fastSeconds += fastTime;
        state.SetIterationTime(fastTime);
    }
    if (!ok) state.SkipWithError("a picture could not be written");
    const double shots = static_cast<double>(state.iterations());
    state.counters["before_ms"] = beforeSeconds / shots * 1e3;
    state.counters["fast_ms"] = fastSeconds / shots * 1e3;
    state.counters["ratio"] = beforeSeconds / fastSeconds;
    state.counters["before_bytes"] = static_cast<double>(std::filesystem::file_size(before));
    state.counters["fast_bytes"] = static_cast<double>(std::filesystem::file_size(fast));
    state.counters["same_pixels"] =
        keepsEveryPixel(decoder, before, picture) && keepsEveryPixel(decoder, fast, picture) ? 1
                                                                                             : 0;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ScreenshotWrite)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

}  // namespace varnok_bench

// The accelerated path: a busy fight drawn in a real window with SDL's OpenGL renderer
// (scripts/bench starts Xvfb, whose Mesa draws it in software), counted per steady frame
// from what the renderer asked of SDL (render-target switches, draw calls, texture
// switches) and from what reached OpenGL (glDrawArrays and glDrawElements calls, texture
// binds, through a stand-in GL library), with SDL's batching off and on (as on the phone,
// where no driver is named and batching stays on). Beside them, what a careful GL program
// would need for the same quads: one draw call per run of quads of one texture and blend
// mode, one bind per change of texture; and the same were every label's picture in one
// atlas. Then a split-rows change of screen, whose capture must stay on the GPU: no pixel
// read-back in any of its frames. Skipped without a display.
//
// Beside them, the CPU time of a frame on that path (the scene walked into the draw list and
// the list handed to SDL and OpenGL, up to the flush; the present left out) against a
// careful plain SDL2 program drawing the same quads with the same renderer in the same
// window (CarefulGlReplay), each frame's thread CPU time taken in turn, the order rotating:
// CPU time, so that a busy machine slows neither side, and the median of the per-round
// ratios. Both pictures are read back and compared first.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <dlfcn.h>

#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BusyFight.h"
#include "CarefulGlReplay.h"
#include "HeadlessGame.h"
#include "RecordingBackend.h"
#include "backend/sdl/SdlRenderer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace varnok_bench {

namespace {

struct GlCounts {
    long draws = 0;
    long binds = 0;
};

// The stand-in GL library's counters; nothing when SDL did not load it.
GlCounts glCounts() {
    GlCounts counts;
    void* library = dlopen(VARNOK_GL_COUNTER, RTLD_NOW | RTLD_NOLOAD);
    if (!library) return counts;
    using Read = void (*)(long*, long*);
    if (auto read = reinterpret_cast<Read>(dlsym(library, "varnokGlCounts")))
        read(&counts.draws, &counts.binds);
    dlclose(library);
    return counts;
}

struct Runs {
    int draws = 0;
    int binds = 0;
};

// A careful GL program's calls for the recorded quads: one draw per run of quads of one
// texture and blend mode, one bind per change of texture. With `labelsShareOne`, every
// label's picture counts as one texture, as in a shared atlas.
Runs carefulRuns(const QuadRecorder& recorder, bool labelsShareOne) {
    Runs runs;
    const void* texture = nullptr;
    bool blended = false;
    static const int kAtlas = 0;
    for (const RecordedQuad& quad : recorder.quads()) {
        const TextureSource* source = recorder.sourceOf(quad.texture.get());
        const void* now = labelsShareOne && source && source->font
                              ? static_cast<const void*>(&kAtlas)
                              : quad.texture.get();
        const bool blends = !(quad.quad.opaque && quad.opacity == 255);
        if (runs.draws > 0 && now == texture && blends == blended) continue;
        ++runs.draws;
        if (now != texture) ++runs.binds;
        texture = now;
        blended = blends;
    }
    return runs;
}

// A busy fight in a window drawn by SDL's OpenGL renderer, its frame recorded once.
struct GpuFight {
    std::unique_ptr<HeadlessGame> game;
    RecordingBackend* backend = nullptr;
    engine::SdlRenderer* renderer = nullptr;
    std::unique_ptr<BusyFight> fight;
    std::string driver;
};

// Null, after saying why to `state`, when there is no display or no OpenGL renderer.
std::unique_ptr<GpuFight> openGpuFight(benchmark::State& state, bool batching) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY: scripts/bench runs this under Xvfb");
        return nullptr;
    }
    auto made = std::make_unique<GpuFight>();
    // SDL reads it when the window first needs OpenGL, and keeps that library for the process.
    if (std::filesystem::exists(VARNOK_GL_COUNTER))
        setenv("SDL_OPENGL_LIBRARY", VARNOK_GL_COUNTER, 1);
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "opengl", SDL_HINT_OVERRIDE);
    // Naming a driver turns SDL's batching off unless asked for.
    SDL_SetHintWithPriority(SDL_HINT_RENDER_BATCHING, batching ? "1" : "0", SDL_HINT_OVERRIDE);
    HeadlessGameOptions options;
    options.makeBackend = [&made](const engine::BackendOptions& asked) {
        engine::BackendOptions window = asked;
        window.headless = false;
        auto recording = std::make_unique<RecordingBackend>(window);
        made->backend = recording.get();
        return recording;
    };
    made->game = std::make_unique<HeadlessGame>(std::move(options));
    made->renderer = dynamic_cast<engine::SdlRenderer*>(&made->backend->realRenderer());
    made->driver = made->renderer ? made->renderer->driverName() : "none";
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "", SDL_HINT_NORMAL);
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "", SDL_HINT_NORMAL);
    SDL_SetHintWithPriority(SDL_HINT_RENDER_BATCHING, "", SDL_HINT_NORMAL);
    if (!made->renderer || made->driver.find("opengl") == std::string::npos) {
        state.SkipWithError(("the window has no OpenGL renderer but " + made->driver).c_str());
        return nullptr;
    }
    made->fight = std::make_unique<BusyFight>(made->game->engine());
    for (int i = 0; i < 10; ++i) made->game->engine().stepFrame();
    made->backend->recorder().arm();
    made->game->engine().draw();
    made->backend->recorder().disarm();
    return made;
}

void BM_GpuPlayFrame(benchmark::State& state) {
    const bool batching = state.range(0) != 0;
    std::unique_ptr<GpuFight> opened = openGpuFight(state, batching);
    if (!opened) return;
    HeadlessGame& game = *opened->game;
    RecordingBackend* backend = opened->backend;
    engine::SdlRenderer* renderer = opened->renderer;
    const std::string driver = opened->driver;

    engine::SdlDrawStats total;
    const GlCounts before = glCounts();
    for (auto _ : state) {
        game.engine().draw();
        const engine::SdlDrawStats& frame = renderer->lastFrameStats();
        total.targetSwitches += frame.targetSwitches;
        total.drawCalls += frame.drawCalls;
        total.textureSwitches += frame.textureSwitches;
        total.readBacks += frame.readBacks;
    }
    const GlCounts after = glCounts();
    const double frames = static_cast<double>(state.iterations());
    state.counters["target_switches"] = total.targetSwitches / frames;
    state.counters["draw_calls"] = total.drawCalls / frames;
    state.counters["texture_switches"] = total.textureSwitches / frames;
    state.counters["read_backs"] = total.readBacks / frames;
    state.counters["vsync"] = renderer->isVsynced() ? 1 : 0;
    state.counters["gl_counted"] = after.draws > 0 ? 1 : 0;
    state.counters["gl_draw_calls"] = static_cast<double>(after.draws - before.draws) / frames;
    state.counters["gl_texture_binds"] = static_cast<double>(after.binds - before.binds) / frames;
    const Runs careful = carefulRuns(backend->recorder(), false);
    const Runs atlas = carefulRuns(backend->recorder(), true);
    state.counters["careful_draw_calls"] = careful.draws;
    state.counters["careful_texture_binds"] = careful.binds;
    state.counters["atlas_draw_calls"] = atlas.draws;
    state.counters["atlas_texture_binds"] = atlas.binds;

    // The split-rows change to an empty screen, frame by frame until it ends.
    auto next = engine::Scene::create();
    next->addChild(engine::Layer::create());
    game.engine().director().replaceSceneWithSplitRows(next, 0.7f);
    int changeReadBacks = 0;
    int changeTargetSwitches = 0;
    for (int i = 0; i < 120 && (i < 2 || game.engine().director().isInTransition()); ++i) {
        game.engine().stepFrame();
        changeReadBacks += renderer->lastFrameStats().readBacks;
        changeTargetSwitches += renderer->lastFrameStats().targetSwitches;
    }
    state.counters["change_read_backs"] = changeReadBacks;
    state.counters["change_target_switches"] = changeTargetSwitches;
    state.SetLabel(driver);
}
BENCHMARK(BM_GpuPlayFrame)
    ->ArgName("batching")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(300);

double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Pixels whose colour differs by more than `levels` in a channel.
long differing(const engine::Image& a, const engine::Image& b, int levels) {
    if (a.width != b.width || a.height != b.height || a.rgba.size() != b.rgba.size()) return -1;
    long count = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4)
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(a.rgba[i + c] - b.rgba[i + c]) > levels) {
                ++count;
                break;
            }
    return count;
}

double medianOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void BM_GpuFrameCpu(benchmark::State& state) {
    std::unique_ptr<GpuFight> opened = openGpuFight(state, true);
    if (!opened) return;
    engine::Engine& engine = opened->game->engine();
    engine::SdlRenderer& renderer = *opened->renderer;
    CarefulGlReplay careful(opened->backend->recorder(), renderer.sdlRenderer(),
                            engine.director().getVisibleSize());
    const engine::Image ours = renderer.readFrame();
    const long apart = differing(ours, careful.pixels(), 4);

    // The GL calls each frame makes, counted through its present (where SDL flushes its
    // batch): these, unlike the time, do not change with what else the machine runs.
    GlCounts engineGl, carefulGl;
    auto counted = [](GlCounts& into, const GlCounts& before) {
        const GlCounts after = glCounts();
        into.draws += after.draws - before.draws;
        into.binds += after.binds - before.binds;
    };
    auto engineFrame = [&] {
        const GlCounts before = glCounts();
        const double start = threadCpuSeconds();
        engine.director().draw(renderer);
        const double took = threadCpuSeconds() - start;
        renderer.present();
        counted(engineGl, before);
        return took;
    };
    auto carefulFrame = [&] {
        const GlCounts before = glCounts();
        const double start = threadCpuSeconds();
        careful.drawFrame();
        const double took = threadCpuSeconds() - start;
        renderer.present();
        counted(carefulGl, before);
        return took;
    };
    std::vector<double> ratios, ourTimes, carefulTimes;
    bool engineFirst = true;
    for (auto _ : state) {
        const double a = engineFirst ? engineFrame() : carefulFrame();
        const double b = engineFirst ? carefulFrame() : engineFrame();
        const double ourTime = engineFirst ? a : b;
        const double theirTime = engineFirst ? b : a;
        engineFirst = !engineFirst;
        ratios.push_back(ourTime / theirTime);
        ourTimes.push_back(ourTime);
        carefulTimes.push_back(theirTime);
        state.SetIterationTime(ourTime);
    }
    std::sort(ratios.begin(), ratios.end());
    state.counters["ratio_median"] = medianOf(ratios);
    state.counters["ratio_p10"] = ratios[ratios.size() / 10];
    state.counters["ratio_p90"] = ratios[ratios.size() * 9 / 10];
    state.counters["engine_us"] = medianOf(ourTimes) * 1e6;
    state.counters["careful_us"] = medianOf(carefulTimes) * 1e6;
    state.counters["careful_runs"] = static_cast<double>(careful.runCount());
    state.counters["pixels_apart"] = static_cast<double>(apart);
    const double frames = static_cast<double>(ratios.size());
    state.counters["gl_counted"] = engineGl.draws > 0 && carefulGl.draws > 0 ? 1 : 0;
    state.counters["engine_gl_draws"] = static_cast<double>(engineGl.draws) / frames;
    state.counters["engine_gl_binds"] = static_cast<double>(engineGl.binds) / frames;
    state.counters["careful_gl_draws"] = static_cast<double>(carefulGl.draws) / frames;
    state.counters["careful_gl_binds"] = static_cast<double>(carefulGl.binds) / frames;
}
BENCHMARK(BM_GpuFrameCpu)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(400);

}  // namespace

}  // namespace varnok_bench

// The accelerated path: a busy fight drawn in a real window with SDL's OpenGL renderer
// (scripts/bench starts Xvfb, whose Mesa draws it in software), counted per steady frame
// from what the renderer asked of SDL: render-target switches, draw calls, texture
// switches. Then a split-rows change of screen, whose capture must stay on the GPU: no
// pixel read-back in any of its frames. Skipped without a display.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "BusyFight.h"
#include "HeadlessGame.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace varnok_bench {

namespace {

void BM_GpuPlayFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY: scripts/bench runs this under Xvfb");
        return;
    }
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "opengl", SDL_HINT_OVERRIDE);
    engine::BackendOptions window = HeadlessGame::backendOptions();
    window.headless = false;
    HeadlessGameOptions options;
    options.backend = engine::Backend::createSdl(window);
    auto* renderer = dynamic_cast<engine::SdlRenderer*>(&options.backend->renderer());
    const std::string driver = renderer ? renderer->driverName() : "none";
    HeadlessGame game(std::move(options));
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "", SDL_HINT_NORMAL);
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "", SDL_HINT_NORMAL);
    if (!renderer || driver.find("opengl") == std::string::npos) {
        state.SkipWithError(("the window has no OpenGL renderer but " + driver).c_str());
        return;
    }
    BusyFight fight(game.engine());
    for (int i = 0; i < 10; ++i) game.engine().stepFrame();

    engine::SdlDrawStats total;
    for (auto _ : state) {
        game.engine().draw();
        const engine::SdlDrawStats& frame = renderer->lastFrameStats();
        total.targetSwitches += frame.targetSwitches;
        total.drawCalls += frame.drawCalls;
        total.textureSwitches += frame.textureSwitches;
        total.readBacks += frame.readBacks;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["target_switches"] = total.targetSwitches / frames;
    state.counters["draw_calls"] = total.drawCalls / frames;
    state.counters["texture_switches"] = total.textureSwitches / frames;
    state.counters["read_backs"] = total.readBacks / frames;
    state.counters["vsync"] = renderer->isVsynced() ? 1 : 0;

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
BENCHMARK(BM_GpuPlayFrame)->Unit(benchmark::kMicrosecond)->Iterations(300);

}  // namespace

}  // namespace varnok_bench

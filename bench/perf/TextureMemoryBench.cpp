// Sheet memory per screen: the pixels of every cached picture (four bytes a pixel, as the
// software renderer holds them) and the process's heap in use beside it, on the home screen
// and in a fight, then in that fight after the backend's low-memory warning. The fight
// starts with every interface sheet loaded, as after the home screen; the warning leaves
// only what the play screen shows. The scripted session test plays on from such a warning
// to the result and home screens.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include "BusyFight.h"
#include "HeadlessGame.h"
#include "engine/cache/TextureCache.h"
#include "engine/scene/Sprite.h"

namespace varnok_bench {

namespace {

constexpr double kMiB = 1024.0 * 1024.0;

double sheetMiB(engine::Engine& engine) {
    return static_cast<double>(engine.textures().pixelBytes()) / kMiB;
}
double heapMiB() { return static_cast<double>(mallinfo2().uordblks) / kMiB; }

// Sprites that show no frame: none may appear after sheets were dropped.
int blankSprites(const engine::Node& node) {
    int blank = 0;
    if (auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
        sprite && sprite->shownFrameName().empty())
        ++blank;
    for (const auto& child : node.getChildren()) blank += blankSprites(*child);
    return blank;
}

void BM_SheetMemoryPerScreen(benchmark::State& state) {
    for (auto _ : state) {
        HeadlessGame home{HeadlessGameOptions{}};
        home.launch();
        if (!home.frameUntil([&home] { return home.homeButtonsBuilt(); }, 1000)) {
            state.SkipWithError("the home screen never built its buttons");
            return;
        }
        state.counters["home_sheets_mib"] = sheetMiB(home.engine());
        state.counters["home_heap_mib"] = heapMiB();
    }
    HeadlessGame game{HeadlessGameOptions{}};
    BusyFight fight(game.engine());
    game.engine().stepFrame();
    state.counters["fight_sheets_mib"] = sheetMiB(game.engine());
    state.counters["fight_heap_mib"] = heapMiB();
    game.engine().lowMemory();
    malloc_trim(0);
    for (int i = 0; i < 60; ++i) game.engine().stepFrame();
    state.counters["fight_after_low_memory_sheets_mib"] = sheetMiB(game.engine());
    state.counters["fight_after_low_memory_heap_mib"] = heapMiB();
    state.counters["blank_sprites"] = blankSprites(*game.engine().director().getRunningScene());
}
BENCHMARK(BM_SheetMemoryPerScreen)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace varnok_bench

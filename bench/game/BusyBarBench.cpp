// The cost of one logic frame of a busy fight: five player cards, ten enemy cards, the
// picker at top speed and all three gauges moving. Heap allocations are counted by
// the replaced global operator new that the engine's benchmarks use; a steady frame must
// make none.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "AllocationCounter.h"
#include "app/GameBoot.h"
#include "engine/Engine.h"
#include "engine/cache/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "game/ComboBar.h"
#include "game/HeathBar.h"
#include "game/MainBar.h"
#include "game/PlayScene.h"

namespace {

const char* const kSheets[] = {"res/player",
                               "res/enemy",
                               "res/ui_effects",
                               "res/ui_game_over",
                               "res/ui_game_setting",
                               "res/ui_home",
                               "res/ui_play",
                               "res/ui_additional_sprites",
                               "res/ui_game_over_dialog"};

// A running scene holding a bare play screen with the bar and the three gauges; the screen's
// own per-frame update drives the bar, as in a fight.
class BusyFight {
public:
    BusyFight() {
        dir_ =
            std::filesystem::temp_directory_path() / ("varnok-bench-" + std::to_string(getpid()));
        app::GameBoot::Options boot;
        engine::EngineOptions& options = boot.engine;
        options.resourceDir = VARNOK_RESOURCES_DIR;
        options.writableDir = dir_.string();
        options.headless = true;
        options.mute = true;
        options.echoLog = false;
        boot_ = std::make_unique<app::GameBoot>(std::move(boot));
        engine_ = &boot_->engine();
        for (const char* sheet : kSheets)
            engine_->frames().addSpriteFramesWithFile(std::string(sheet) + ".plist");

        auto scene = engine::Scene::create();
        screen_ = engine::makeRef<PlayScene>();
        scene->addChild(screen_);
        auto bar = engine::makeRef<MainBar>();
        screen_->mainBar = bar.get();
        bar->setPosition(568, 200);
        screen_->addChild(bar);
        auto combo = engine::makeRef<ComboBar>();
        screen_->comboBar = combo.get();
        screen_->addChild(combo);
        for (bool isPlayer : {true, false}) {
            auto gauge = engine::makeRef<HeathBar>(isPlayer);
            (isPlayer ? screen_->playerHealthBar : screen_->enemyHealthBar) = gauge.get();
            gauge->reset(1000);
            gauge->start();
            screen_->addChild(gauge);
        }
        screen_->scheduleUpdate();
        engine_->director().runWithScene(scene);

        for (int i = 0; i < 5; ++i) bar->addPlayerCard();
        for (int i = 0; i < 10; ++i) {
            bar->addNormalRedCard();  // specialCardChance 0: no special card follows
            bar->enemyCards.back()->setPositionX(300.0f + 60.0f * i);
        }
        bar->isPlaying = true;
        bar->pickerSpeed = 15.5f;
        // Past the grow-in and the first label rasterisations.
        for (int i = 0; i < 30; ++i) frame();
    }

    ~BusyFight() {
        screen_ = nullptr;
        engine_ = nullptr;
        boot_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    // One logic frame, keeping the fight busy: cards about to run out go back to the right
    // end and the gauges and the combo count keep moving.
    void frame() {
        MainBar& bar = *screen_->mainBar;
        const float restart = bar.getContentSize().width - 100.0f;
        for (auto& card : bar.enemyCards)
            if (card->getPositionX() < 120.0f) card->setPositionX(restart);
        for (HeathBar* gauge : {screen_->playerHealthBar, screen_->enemyHealthBar})
            if (gauge->displayedValue == gauge->currentValue)
                gauge->currentValue = gauge->currentValue > 500.0f ? 0.0f : 1000.0f;
        ComboBar& combo = *screen_->comboBar;
        if (combo.displayedCount == combo.comboCount) combo.comboCount = combo.comboCount ? 0 : 7;
        engine_->update();
    }

    MainBar& bar() { return *screen_->mainBar; }

private:
    std::filesystem::path dir_;
    std::unique_ptr<app::GameBoot> boot_;
    engine::Engine* engine_ = nullptr;  // boot_'s
    engine::RefPtr<PlayScene> screen_;
};

void BM_BusyBarFrame(benchmark::State& state) {
    BusyFight fight;
    long frames = 0;
    const long before = varnok_bench::allocationCount();
    for (auto _ : state) {
        fight.frame();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(varnok_bench::allocationCount() - before) / static_cast<double>(frames);
    state.counters["enemy_cards"] = static_cast<double>(fight.bar().enemyCards.size());
}
BENCHMARK(BM_BusyBarFrame);

// A frame in which a red card is spawned; the newest card is taken off again between frames
// so the bar stays equally busy.
void BM_BusyBarSpawnFrame(benchmark::State& state) {
    BusyFight fight;
    long frames = 0;
    long spawnAllocations = 0;
    for (auto _ : state) {
        const long before = varnok_bench::allocationCount();
        fight.bar().addNormalRedCard();
        fight.frame();
        spawnAllocations += varnok_bench::allocationCount() - before;
        ++frames;
        state.PauseTiming();
        engine::RefPtr<EnemyCard> newest = fight.bar().enemyCards.back();
        fight.bar().forgetEnemyCard(newest.get());
        newest->removeFromParent();
        state.ResumeTiming();
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(spawnAllocations) / static_cast<double>(frames);
}
BENCHMARK(BM_BusyBarSpawnFrame);

}  // namespace

BENCHMARK_MAIN();

// The engine's steady-state frame: the scheduler walk, action steps and touch dispatch over
// a tree of about 200 nodes, with heap allocations counted (the counter must read 0 per
// frame); and a label set to its own text again.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "ScratchDir.h"
#include "app/GameBoot.h"
#include "engine/Engine.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;

class Spinner : public Node {
public:
    void update(float dt) override { turns_ += dt; }

private:
    float turns_ = 0;
};

// A headless, muted engine on a writable folder of its own, removed afterwards.
class BenchEngine {
public:
    BenchEngine() {
        app::GameBoot::Options boot;
        EngineOptions& options = boot.engine;
        options.resourceDir = VARNOK_RESOURCES_DIR;
        options.writableDir = folder_.path().string();
        options.mute = true;
        options.echoLog = false;
        boot_ = std::make_unique<app::GameBoot>(std::move(boot));
        engine_ = &boot_->engine();
    }
    ~BenchEngine() {
        engine_ = nullptr;
        boot_.reset();
    }
    Engine& operator*() { return *engine_; }

private:
    ScratchDir folder_{"bench"};
    std::unique_ptr<app::GameBoot> boot_;
    Engine* engine_ = nullptr;  // boot_'s
};

// 20 groups of a parent and 9 children: every node updates, every parent runs a looping
// move and a looping timer, every child a looping scale.
void buildBusyTree(Engine& engine) {
    RefPtr<Scene> scene = Scene::create();
    RefPtr<Layer> layer = Layer::create();
    scene->addChild(layer);
    auto ticks =
        std::make_shared<int>(0);  // what the timers count, so their callbacks do real work
    for (int group = 0; group < 20; ++group) {
        RefPtr<Spinner> parent = makeRef<Spinner>();
        parent->scheduleUpdate();
        parent->runAction(RepeatForever::create(
            Sequence::make(MoveBy::create(0.5, {10, 0}), MoveBy::create(0.5, {-10, 0}))));
        parent->runAction(RepeatForever::create(
            Sequence::make(DelayTime::create(0.25), CallFunc::create([ticks] { ++*ticks; }))));
        for (int i = 0; i < 9; ++i) {
            RefPtr<Spinner> child = makeRef<Spinner>();
            child->scheduleUpdate();
            child->runAction(RepeatForever::create(
                Sequence::make(ScaleTo::create(0.3, 1.2f), ScaleTo::create(0.3, 1.0f))));
            parent->addChild(child, i % 3);
        }
        layer->addChild(parent, group % 4);
    }
    engine.director().runWithScene(scene);
}

void BM_SteadyStateFrame(benchmark::State& state) {
    BenchEngine engine;
    buildBusyTree(*engine);
    for (int i = 0; i < 120; ++i) (*engine).update();  // warm: every vector at its size
    long allocated = 0;
    for (auto _ : state) {
        const long before = varnok_bench::allocationCount();
        (*engine).update();
        allocated += varnok_bench::allocationCount() - before;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocated) / state.iterations());
    state.counters["nodes"] = 202;
}
BENCHMARK(BM_SteadyStateFrame);

void BM_LabelSetSameText(benchmark::State& state) {
    BenchEngine engine;
    RefPtr<Label> label = Label::createWithTTF("SCORE 12345", "fonts/wendy.ttf", 30);
    const std::string same = "SCORE 12345";
    const int before = label->rasterizeCount();
    for (auto _ : state) {
        label->setString(same);
        benchmark::DoNotOptimize(label.get());
    }
    state.counters["rasterized"] = label->rasterizeCount() - before;
}
BENCHMARK(BM_LabelSetSameText);

}  // namespace

BENCHMARK_MAIN();

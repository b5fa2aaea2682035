// Figure 4: a label set to the text it already shows (in both forms the game uses) must
// cost under 100 ns, allocate nothing and never rasterise, however often it is drawn; a
// changed text must rasterise exactly once, however often it is drawn before it changes.
#include <benchmark/benchmark.h>

#include <string>

#include "AllocationCounter.h"
#include "HeadlessGame.h"
#include "engine/scene/Label.h"

namespace varnok_bench {

namespace {

constexpr const char* kFont = "fonts/wendy.ttf";
// A short text fits in the string's own buffer; the long one needs the heap to be copied.
constexpr const char* kShort = "Level: 12";
constexpr const char* kLong = "Help Brasko to Kill the Bandits";

void drawLabel(engine::Engine& engine, engine::Label& label) {
    engine::Renderer& renderer = engine.renderer();
    renderer.beginFrame(engine::Color3B{0, 0, 0});
    label.visit(renderer, engine::Transform::identity(), 255);
    renderer.endFrame();
}

template <class Text>
void sameText(benchmark::State& state, const Text& text) {
    HeadlessGame game(HeadlessGameOptions{});
    auto label = engine::Label::createWithTTF(std::string(text), kFont, 45);
    drawLabel(game.engine(), *label);
    const int before = label->rasterizeCount();
    const long allocationsBefore = allocationCount();
    for (auto _ : state) {
        label->setString(text);
        benchmark::DoNotOptimize(label.get());
    }
    const long allocations = allocationCount() - allocationsBefore;
    for (int i = 0; i < 3; ++i) drawLabel(game.engine(), *label);
    state.counters["rasterized"] = label->rasterizeCount() - before;
    state.counters["allocs_per_set"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void BM_LabelSameTextString(benchmark::State& state) { sameText(state, std::string(kShort)); }
void BM_LabelSameTextChars(benchmark::State& state) { sameText(state, kShort); }
void BM_LabelSameLongTextString(benchmark::State& state) { sameText(state, std::string(kLong)); }
void BM_LabelSameLongTextChars(benchmark::State& state) { sameText(state, kLong); }
BENCHMARK(BM_LabelSameTextString);
BENCHMARK(BM_LabelSameTextChars);
BENCHMARK(BM_LabelSameLongTextString);
BENCHMARK(BM_LabelSameLongTextChars);

// Each iteration changes the text and draws the label three times.
void BM_LabelChangedText(benchmark::State& state) {
    HeadlessGame game(HeadlessGameOptions{});
    auto label = engine::Label::createWithTTF("500/1000", kFont, 40);
    drawLabel(game.engine(), *label);
    const int before = label->rasterizeCount();
    const std::string texts[2] = {"499/1000", "500/1000"};
    int next = 0;
    for (auto _ : state) {
        label->setString(texts[next]);
        next = 1 - next;
        for (int i = 0; i < 3; ++i) drawLabel(game.engine(), *label);
    }
    state.counters["rasterized_per_change"] =
        static_cast<double>(label->rasterizeCount() - before) /
        static_cast<double>(state.iterations());
}
BENCHMARK(BM_LabelChangedText)->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace varnok_bench

// EngineTest: every test gets a fresh engine, headless and muted, on the real Resources
// folder and a temporary writable folder that is removed afterwards. Coordinates are design
// points with the origin at the bottom-left. FakeEngineTest runs the same engine on the
// recording FakeBackend, for draw-order and logic tests that need no real pictures.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FakeBackend.h"
#include "ScratchDir.h"
#include "app/GameBoot.h"
#include "engine/Engine.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Hooks for derived fixtures: a backend of their own, made when the engine asks for it
    // (the real SDL one by default), and changes to the options before the engine starts.
    virtual std::unique_ptr<engine::Backend> makeBackend(const engine::BackendOptions& options);
    virtual void adjustOptions(engine::EngineOptions&) {}
    // The seed of the game's random sources (none: left as they are).
    virtual std::optional<uint32_t> randomSeed() const { return std::nullopt; }

    engine::Engine& engine() { return *engine_; }
    engine::Director& director() { return engine_->director(); }
    app::GameBoot& boot() { return *boot_; }
    const std::string& writableDir() const { return writableDir_; }
    static std::string resourcesDir();

    // Shows `scene` at once (no frame is stepped).
    engine::Scene* runScene(const engine::RefPtr<engine::Scene>& scene);
    // Wraps `layer` in a new scene and shows it; returns the layer.
    template <class L>
    L* runLayer(const engine::RefPtr<L>& layer) {
        runLayerScene(layer);
        return layer.get();
    }

    // Whole frames: update, then draw (and present).
    void step(int frames = 1);
    // Frames without drawing.
    void updateOnly(int frames = 1);
    // Steps whole frames until the engine is idle (loads done, no transition), at most `limit`.
    // Returns the number of frames stepped.
    int stepUntilIdle(int limit = 600);
    uint64_t frame() { return director().getFrameCount(); }

    // Touches in design coordinates; each is dispatched in the one frame it steps.
    void tap(float x, float y, int id = 0);
    void press(float x, float y, int id = 0);
    void move(float x, float y, int id = 0);
    void release(float x, float y, int id = 0);

    // Registers the frames of sheets ("res/player": its .plist and its picture) at once.
    void loadSheets(std::initializer_list<std::string> sheets);

    // The first node, in drawing order, of the running scene then the overlay, that shows
    // this frame name or text; null when none does.
    engine::Node* findNodeShowing(const std::string& frameOrText);
    std::vector<engine::Node*> findAllShowing(const std::string& frameOrText);

    // The running scene as the JSON the scene dump writes.
    std::string dumpScene(int indent = 2);

    std::vector<std::string> logLines() const;
    // True when some log line contains `text`.
    bool logContains(const std::string& text) const;
    const std::deque<engine::AudioRequest>& audioRequests() { return engine_->audio().requests(); }
    engine::HostCallTable& hostTable();

private:
    void runLayerScene(const engine::RefPtr<engine::Layer>& layer);

    std::unique_ptr<ScratchDir> scratch_;
    std::string writableDir_;
    std::unique_ptr<app::GameBoot> boot_;
    engine::Engine* engine_ = nullptr;  // boot_'s
};

class FakeEngineTest : public EngineTest {
protected:
    std::unique_ptr<engine::Backend> makeBackend(const engine::BackendOptions& options) override;
    varnok_test::FakeBackend& backend() { return *backend_; }
    varnok_test::RecordingRenderer& recorder() { return backend_->recorder(); }

private:
    varnok_test::FakeBackend* backend_ = nullptr;  // owned by the engine
};

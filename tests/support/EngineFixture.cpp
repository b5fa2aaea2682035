// The engine fixture. On failure the last lines of the engine's log are printed, which is
// usually where a missing frame or font says its name.
#include "EngineFixture.h"

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "engine/cache/SpriteFrameCache.h"
#include "engine/debug/SceneDump.h"
#include "engine/hostcalls/HostCallTable.h"
#include "engine/input/EventDispatcher.h"

using namespace engine;

// Boots a whole game around each test and gives the test short ways to drive and inspect it. SetUp
// fills the options, lets derived fixtures change them, and builds the GameBoot that owns the
// engine; TearDown undoes this in reverse. The touch helpers inject one event and step one frame,
// so its effect can be checked right after the call. FakeEngineTest changes nothing but the
// backend.
void EngineTest::SetUp() {
    scratch_ = std::make_unique<ScratchDir>("test");
    writableDir_ = scratch_->path().string();
    app::GameBoot::Options boot;
    EngineOptions& options = boot.engine;
    options.resourceDir = resourcesDir();
    options.writableDir = writableDir_;
    options.headless = true;
    options.mute = true;
    options.echoLog = false;
    // Comes after the defaults, so a derived fixture's values win, and before the engine is built,
    // so they take effect.
    adjustOptions(options);
    // The virtual call reaches a derived fixture's override, because SetUp runs once the whole
    // object is constructed.
    boot.makeBackend = [this](const BackendOptions& asked) { return makeBackend(asked); };
    boot.nativeStart = false;  // the tests set an application when they want one
    boot.seed = randomSeed();
    // boot is moved from here, and options refers into it, so neither should be read below.
    boot_ = std::make_unique<app::GameBoot>(std::move(boot));
    engine_ = &boot_->engine();
}

void EngineTest::TearDown() {
    // engine_ is still null when SetUp threw before the end, and then there is no log to print.
    if (engine_ && HasFailure()) {
        const auto& lines = engine_->log().lines();
        // With 50 lines this starts at 20 and prints the last 30; with 12 it starts at 0, as the
        // unsigned subtraction would wrap around.
        const size_t from = lines.size() > 30 ? lines.size() - 30 : 0;
        std::string tail;
        for (size_t i = from; i < lines.size(); ++i) tail += "  " + lines[i] + "\n";
        if (!tail.empty()) std::fprintf(stderr, "last engine log lines:\n%s", tail.c_str());
    }
    // The borrowed pointer goes first, then its owner, and the folder last, because the engine may
    // use its writable folder until it is destroyed.
    engine_ = nullptr;
    boot_.reset();
    scratch_.reset();
}

std::string EngineTest::resourcesDir() {
    // The environment variable wins over the path compiled in.
    if (const char* dir = std::getenv("VARNOK_RESOURCES_DIR")) return dir;
    return VARNOK_RESOURCES_DIR;
}

Scene* EngineTest::runScene(const RefPtr<Scene>& scene) {
    director().runWithScene(scene);
    return scene.get();
}

void EngineTest::runLayerScene(const RefPtr<Layer>& layer) {
    RefPtr<Scene> scene = Scene::create();
    scene->addChild(layer);
    runScene(scene);
}

void EngineTest::step(int frames) {
    for (int i = 0; i < frames; ++i) engine_->stepFrame();
}

void EngineTest::updateOnly(int frames) {
    for (int i = 0; i < frames; ++i) engine_->update();
}

// Gives 0 when the engine is idle already. A result equal to limit does not tell whether it became
// idle on the last frame, so ask isIdle() if that matters.
int EngineTest::stepUntilIdle(int limit) {
    int frames = 0;
    while (frames < limit && !engine_->isIdle()) {
        step();
        ++frames;
    }
    return frames;
}

void EngineTest::tap(float x, float y, int id) {
    engine_->events().injectTap(Vec2(x, y), id);
    step();
}

void EngineTest::press(float x, float y, int id) {
    engine_->events().injectTouchBegan(id, Vec2(x, y));
    step();
}

void EngineTest::move(float x, float y, int id) {
    engine_->events().injectTouchMoved(id, Vec2(x, y));
    step();
}

void EngineTest::release(float x, float y, int id) {
    engine_->events().injectTouchEnded(id, Vec2(x, y));
    step();
}

void EngineTest::loadSheets(std::initializer_list<std::string> sheets) {
    for (const std::string& sheet : sheets)
        engine_->frames().addSpriteFramesWithFile(sheet + ".plist");
}

std::vector<Node*> EngineTest::findAllShowing(const std::string& frameOrText) {
    std::vector<Node*> found;
    std::function<void(Node*)> visit = [&](Node* node) {
        // One condition for both, so a node whose frame name and text both match is listed once.
        if (node->shownFrameName() == frameOrText || node->shownText() == frameOrText)
            found.push_back(node);
        for (const RefPtr<Node>& child : node->getChildren()) visit(child.get());
    };
    // There may be no running scene yet; the overlay is searched all the same.
    if (Scene* running = director().getRunningScene()) visit(running);
    visit(director().getOverlayScene());
    return found;
}

Node* EngineTest::findNodeShowing(const std::string& frameOrText) {
    std::vector<Node*> found = findAllShowing(frameOrText);
    return found.empty() ? nullptr : found.front();
}

std::string EngineTest::dumpScene(int indent) {
    return SceneDump::dumpRunningScene(director(), indent);
}

std::vector<std::string> EngineTest::logLines() const {
    const auto& lines = engine_->log().lines();
    // A copy, which later frames do not change.
    return {lines.begin(), lines.end()};
}

bool EngineTest::logContains(const std::string& text) const {
    for (const std::string& line : engine_->log().lines())
        if (line.find(text) != std::string::npos) return true;
    return false;
}

HostCallTable& EngineTest::hostTable() {
    HostCallTable* table = engine_->hostTable();
    if (!table)
        throw std::logic_error("the engine's host calls were replaced; there is no call table");
    return *table;
}

std::unique_ptr<Backend> EngineTest::makeBackend(const BackendOptions& options) {
    return Backend::createSdl(options);
}

std::unique_ptr<Backend> FakeEngineTest::makeBackend(const BackendOptions& options) {
    auto backend = std::make_unique<varnok_test::FakeBackend>(options);
    // Kept before ownership passes to the caller; backend() and recorder() work only after this
    // has run and while the engine keeps the backend.
    backend_ = backend.get();
    return backend;
}

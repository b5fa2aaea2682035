// The engine object: builds the services in dependency order and runs one frame at a time.
#include "engine/Engine.h"

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "cache/FontCache.h"
#include "engine/cache/FileLocator.h"
#include "engine/cache/SpriteFrameCache.h"
#include "engine/cache/TextureCache.h"
#include "engine/hostcalls/HostCallTable.h"
#include "engine/input/EventDispatcher.h"
#include "engine/store/KeyValueStore.h"

namespace engine {

std::atomic<Engine*> Engine::current_{nullptr};

namespace {

// A browser page served without the headers that give it shared memory has no threads.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreadsAvailable = false;
#else
constexpr bool kThreadsAvailable = true;
#endif

// The slot's state: which engine holds it and whether that one is ending.
struct SlotState {
    std::mutex mutex;
    std::condition_variable freed;
    const void* holder = nullptr;
    bool ending = false;
};

SlotState& slotState() {
    static SlotState state;
    return state;
}

}  // namespace

Engine::ProcessSlot::ProcessSlot(const Engine* owner) {
    SlotState& slot = slotState();
    std::unique_lock<std::mutex> lock(slot.mutex);
    // A host may start a game while the last one is closing (an activity started again
    // as the old one ends): it waits for the end. One that runs refuses the second game
    // (two SDL_main calls at once), and the running game is left alone.
    slot.freed.wait_for(lock, kLongestEndWait, [&slot] { return !slot.holder || !slot.ending; });
    if (slot.holder && slot.ending)
        throw EngineAlreadyRunning("the last engine in this process is still ending after " +
                                   std::to_string(kLongestEndWait.count()) +
                                   " s; only one may live at a time");
    if (slot.holder)
        throw EngineAlreadyRunning(
            "an engine is already running in this process; only one may live at a time");
    slot.holder = owner;
}

void Engine::ProcessSlot::markEnding() {
    SlotState& slot = slotState();
    std::lock_guard<std::mutex> lock(slot.mutex);
    slot.ending = true;
}

Engine::ProcessSlot::~ProcessSlot() {
    SlotState& slot = slotState();
    {
        std::lock_guard<std::mutex> lock(slot.mutex);
        slot.holder = nullptr;
        slot.ending = false;
    }
    slot.freed.notify_all();
}

namespace {

const std::string& requireWritableDir(const EngineOptions& options) {
    if (options.writableDir.empty())
        throw std::invalid_argument(
            "EngineOptions.writableDir is empty; the engine needs a folder to write settings");
    return options.writableDir;
}

const EngineOptions& requireDesignSize(const EngineOptions& options) {
    if (options.designSize.width <= 0 || options.designSize.height <= 0)
        throw std::invalid_argument(
            "EngineOptions.designSize is empty; the game must say the size it lays out for");
    return options;
}

}  // namespace

BackendOptions Engine::backendOptions(const EngineOptions& options) {
    BackendOptions backend;
    backend.headless = options.headless;
    backend.fillDisplay = options.fillDisplay;
    backend.mute = options.mute;
    backend.requireDisplay = options.requireDisplay;
    backend.title = options.windowTitle;
    backend.windowWidth = options.windowWidth;
    backend.windowHeight = options.windowHeight;
    backend.designSize = options.designSize;
    backend.placement = options.windowPlacement;
    backend.backgroundWhenUnfocused = options.backgroundWhenUnfocused;
    backend.resourceDir = options.resourceDir;
    return backend;
}

Engine::Engine(const EngineOptions& options, BackendFactory makeBackend,
               const std::function<void()>& nativeStart)
    : slot_(this),
      options_(requireDesignSize(options)),
      log_(options.echoLog),
      files_(std::make_unique<FileLocator>(options.resourceDir, requireWritableDir(options))),
      events_(std::make_unique<EventDispatcher>()) {
    {
        std::lock_guard<std::mutex> lock(lifetimeMutex());
        current_ = this;
    }
    log_.setEchoDebug(options.echoDebugLog);
    try {
        store_ = std::make_unique<KeyValueStore>(files_->writablePath(options.settingsFile));
        auto table = std::make_unique<HostCallTable>();
        table_ = table.get();
        host_ = std::move(table);
        if (nativeStart) nativeStart();
        BackendOptions backendOptions = Engine::backendOptions(options);
        if (app_) app_->initSurfaceAttributes(backendOptions.surface);
        backend_ = makeBackend ? makeBackend(backendOptions) : Backend::createSdl(backendOptions);
        if (!backend_) throw std::logic_error("the backend factory made no backend");
        textures_ = std::make_unique<TextureCache>(
            *files_, backend_->imageDecoder(), backend_->renderer(), options.deterministicLoads,
            options.loaderThread && kThreadsAvailable ? TextureCache::Loader::OwnThread
                                                      : TextureCache::Loader::MainThread);
        frames_ = std::make_unique<SpriteFrameCache>(*files_, *textures_);
        fonts_ = std::make_unique<FontCache>(*files_, backend_->renderer());
        director_ = std::make_unique<Director>(options.designSize);
    } catch (...) {
        slot_.markEnding();
        app_.reset();
        std::lock_guard<std::mutex> lock(lifetimeMutex());
        current_ = nullptr;
        throw;
    }
}

Engine::~Engine() {
    slot_.markEnding();
    uint64_t merged = 0;
    {
        // Hosts may still be answering from their threads until current_ is cleared below.
        std::lock_guard<std::mutex> lock(tasksMutex_);
        merged = merged_;
    }
    if (merged > 0)
        engine::log(
            "host answers: %llu repeats came while one of their kind was pending; each ran once",
            static_cast<unsigned long long>(merged));
    // The game's objects go while the engine can still be reached from their destructors.
    app_.reset();
    director_.reset();
    std::lock_guard<std::mutex> lock(lifetimeMutex());
    current_ = nullptr;
    // The members go after this, the backend with SDL among them; slot_ goes last and lets
    // the next engine in.
}

std::mutex& Engine::lifetimeMutex() {
    static std::mutex mutex;
    return mutex;
}

namespace {

// A host that answers in a loop between two games must not fill the log: the first drop is
// said, then the count at every power of ten.
void sayDroppedWithNoEngine() {
    static std::atomic<uint64_t> dropped{0};
    const uint64_t count = ++dropped;
    uint64_t power = 1;
    while (power < count && power <= UINT64_MAX / 10) power *= 10;
    if (count == 1)
        logError(
            "a task for the main thread came while no engine runs; dropped (later ones are "
            "counted)");
    else if (power == count)
        logError("%llu tasks for the main thread dropped so far while no engine ran",
                 static_cast<unsigned long long>(count));
}

}  // namespace

void Engine::runOnMainThread(std::function<void()> task, std::string_view kind) {
    {
        std::lock_guard<std::mutex> lock(lifetimeMutex());
        Engine* engine = current_.load();
        if (!engine) {
            // Before the first engine, between two and after the last there is no game
            // thread to run it on, and the caller's thread is not one.
            sayDroppedWithNoEngine();
            return;
        }
        if (!engine->isMainThread()) {
            engine->post(std::move(task), kind);
            return;
        }
    }
    if (task) task();
}

Engine& Engine::current() {
    Engine* engine = current_.load();
    if (!engine) {
        std::fprintf(stderr, "engine: Engine::current() was called while no Engine exists\n");
        std::abort();
    }
    return *engine;
}

Engine* Engine::currentOrNull() { return current_.load(); }

RefPtr<Font> Engine::font(const std::string& fontFile, float size, const std::string& askedBy) {
    return fonts_->get(fontFile, size, askedBy);
}

void Engine::setHost(std::unique_ptr<HostCalls> host) {
    if (!host) return;
    host_ = std::move(host);
    table_ = dynamic_cast<HostCallTable*>(host_.get());
}

void Engine::setApplication(std::unique_ptr<Application> app) { app_ = std::move(app); }

bool Engine::launch() {
    if (!app_) {
        logError("launch: no application was set");
        return false;
    }
    return app_->onLaunch();
}

void Engine::enterBackground() {
    if (app_) app_->onEnterBackground();
}

void Engine::enterForeground() {
    if (app_) app_->onEnterForeground();
}

void Engine::lowMemory() {
    const size_t before = textures_->pixelBytes();
    const int sheets = frames_->dropUnusedSheets();
    engine::log("low memory: %d sheet(s) dropped, sheet pixels %.1f MiB -> %.1f MiB", sheets,
                before / 1048576.0, textures_->pixelBytes() / 1048576.0);
}

void Engine::post(std::function<void()> task, std::string_view kind) {
    std::lock_guard<std::mutex> lock(tasksMutex_);
    if (!kind.empty()) {
        // The queue holds at most one task of each kind, so this walk stays short. The
        // pending one keeps its place: an answer that came first still runs first.
        for (PostedTask& pending : tasks_) {
            if (pending.kind != kind) continue;
            pending.task = std::move(task);
            if (merged_++ == 0) firstMergedKind_ = kind;
            return;
        }
    }
    tasks_.push_back(PostedTask{std::string(kind), std::move(task)});
}

void Engine::sayMergedAnswers() {
    std::string kind;
    {
        std::lock_guard<std::mutex> lock(tasksMutex_);
        if (merged_ == 0) return;
        kind = firstMergedKind_;
    }
    mergedSaid_ = true;
    engine::log(
        "host answer \"%s\" came again before the game took the last one; repeats run once (the "
        "count "
        "comes at the end)",
        kind.c_str());
}

void Engine::runPostedTasks() {
    if (!mergedSaid_) sayMergedAnswers();
    {
        std::lock_guard<std::mutex> lock(tasksMutex_);
        if (tasks_.empty()) return;
        running_.swap(tasks_);
    }
    // Tasks posted by these tasks wait for the next frame.
    for (auto& posted : running_)
        if (posted.task) posted.task();
    running_.clear();
}

bool Engine::hasPostedTasks() const {
    std::lock_guard<std::mutex> lock(tasksMutex_);
    return !tasks_.empty();
}

void Engine::update() {
    if (!director_->isAnimating()) return;
    ++framesDelivered_;
    director_->beginFrame();
    runPostedTasks();
    textures_->runCompletions();
    if (director_->isInTransition())
        events_->discardPending();
    else
        events_->dispatchPending(director_->getRunningScene(), director_->getOverlayScene(),
                                 [this] { return director_->isInTransition(); });
    director_->tick();
}

void Engine::draw() {
    if (!director_->isAnimating()) return;
    director_->draw(backend_->renderer());
    backend_->present();
}

bool Engine::isIdle() const {
    return !textures_->isLoading() && !director_->isInTransition() &&
           !director_->hasPendingScene() && !hasPostedTasks();
}

bool Engine::saveScreenshot(const std::string& path) {
    std::string error;
    if (saveScreenshot(path, error)) return true;
    logError("cannot save %s: %s", path.c_str(), error.c_str());
    return false;
}

bool Engine::saveScreenshot(const std::string& path, std::string& error) {
    const Image frame = backend_->renderer().readFrame();
    if (frame.rgba.empty()) {
        error = "no frame could be read";
        return false;
    }
    return backend_->imageDecoder().writePng(frame, path, error);
}

}  // namespace engine

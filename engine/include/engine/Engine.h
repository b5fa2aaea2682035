// The one engine object: it owns the director, the event dispatcher, the caches, audio,
// the settings store, the host calls and the backend. Create exactly one at start-up (a
// test creates a fresh one for each test); Engine::current() reaches it from game code,
// which cannot carry it through the constructors it is given.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/app/Application.h"
#include "engine/audio/Audio.h"
#include "engine/backend/Backend.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/hostcalls/HostCalls.h"

namespace engine {

// Include the header of each service you use: engine/cache/TextureCache.h and the other
// caches, engine/input/EventDispatcher.h, engine/store/KeyValueStore.h,
// engine/hostcalls/HostCallTable.h.
class EventDispatcher;
class FileLocator;
class FontCache;  // the engine's own: reached through font()
class HostCallTable;
class KeyValueStore;
class SpriteFrameCache;
class TextureCache;

struct EngineOptions {
    std::string resourceDir = "Resources";
    std::string writableDir;  // required; created if missing
    bool headless = true;
    // A window full screen at the display's size, the picture stretched to it exactly (a
    // phone); otherwise a window of the size below.
    bool fillDisplay = false;
    bool mute = false;
    bool requireDisplay = false;  // see BackendOptions
    // Sheet completions land in the frame after the request (see TextureCache).
    bool deterministicLoads = true;
    // Off, the sheets decode on the main thread at the start of the frame after the request,
    // completing in the same order and the same frame as deterministic loads do. A build
    // with no threads (a browser page served without the headers that give it shared
    // memory) always decodes on the main thread.
    bool loaderThread = true;
    bool echoLog = true;
    // Debug lines echoed too (warnings and errors always are, with echoLog).
    bool echoDebugLog = true;
    // Required: the size in points the game lays its screens out for; the frame is drawn at
    // it and fitted to the screen.
    Size designSize;
    std::string windowTitle = "Varnok";
    // The window's first size; 0 takes the design size.
    int windowWidth = 0;
    int windowHeight = 0;
    std::optional<WindowPlacement> windowPlacement;  // see BackendOptions
    bool backgroundWhenUnfocused = false;            // see BackendOptions
    std::string settingsFile = "settings.json";
};

// Thrown by Engine's constructor while another engine lives in this process (a host that
// starts a second game while one runs); the running one is left as it was. An engine that
// is already being destroyed is waited for instead, up to kLongestEndWait.
class EngineAlreadyRunning : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class Engine {
public:
    // The host glue's order: the services that need no view, then `nativeStart` (which
    // sets the application), then the application's surface attributes, then the backend
    // and its view made with them (by `makeBackend`, or the SDL one the options describe
    // when it is null), then the caches that draw on it. The launch hook waits for launch().
    // The backend is made here, not handed over made, because it is made after the last
    // engine of the process has closed SDL and after the application has said what its
    // surface needs.
    explicit Engine(const EngineOptions& options, BackendFactory makeBackend = {},
                    const std::function<void()>& nativeStart = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // How long a new engine waits for the last one to finish its end (its backend closing
    // SDL and its libraries) before it is refused like a concurrent one.
    static constexpr std::chrono::seconds kLongestEndWait{10};

    static Engine& current();  // aborts with a message when there is none
    static Engine* currentOrNull();

    Director& director() { return *director_; }
    // Null while the engine is still being built (nodes made then cannot ask it).
    Director* directorOrNull() { return director_.get(); }
    EventDispatcher& events() { return *events_; }
    FileLocator& files() { return *files_; }
    TextureCache& textures() { return *textures_; }
    SpriteFrameCache& frames() { return *frames_; }
    // The font of `fontFile` at `size`, loaded once and shared by every label that asks for
    // it. Throws ResourceError naming the file and `askedBy`.
    RefPtr<Font> font(const std::string& fontFile, float size, const std::string& askedBy);
    Audio& audio() { return backend_->audio(); }
    KeyValueStore& store() { return *store_; }
    Log& log() { return log_; }
    Renderer& renderer() { return backend_->renderer(); }
    ImageDecoder& imageDecoder() { return backend_->imageDecoder(); }
    Backend& backend() { return *backend_; }
    const EngineOptions& options() const { return options_; }
    Size designSize() const { return options_.designSize; }

    // Host calls: a table by default (desktop stand-ins and tests register into it); the
    // JNI implementation replaces it when the library runs inside a JVM.
    HostCalls& host() { return *host_; }
    HostCallTable* hostTable() { return table_; }  // null once replaced
    void setHost(std::unique_ptr<HostCalls> host);

    // The application; the engine owns it from here on.
    void setApplication(std::unique_ptr<Application> app);
    Application* application() { return app_.get(); }
    bool launch();           // the launch hook (the view was made when the engine was)
    void enterBackground();  // the application's background hook
    void enterForeground();  // the application's foreground hook
    // The system is short of memory: sheets the running screen does not show are dropped
    // (they come back, read again, when something asks for one of their frames).
    void lowMemory();

    // Runs `task` on the main thread at the start of the next frame. Thread-safe. A task of a
    // `kind` (a host's answer) waits at most once: while one of that kind is pending, a new
    // one takes its place in the queue and the repeat is counted, so a host that answers a
    // million times while frames stand still costs one task, not a million.
    void post(std::function<void()> task, std::string_view kind = {});
    // From any thread: runs `task` at once on the main thread of the engine that exists now,
    // and posts it (of `kind`) to that main thread from any other. With no engine it is
    // dropped, never run, and counted: the first drop is logged, then every power of ten.
    // Safe against the engine going away meanwhile.
    static void runOnMainThread(std::function<void()> task, std::string_view kind = {});
    // The main thread is the one that created the engine: it runs every frame.
    bool isMainThread() const { return std::this_thread::get_id() == mainThread_; }

    // One logical frame of exactly 1/60 s (when frames are delivered): the frame counter,
    // posted tasks, finished loads, touches (dropped during a transition), actions, updates,
    // end of frame. Does nothing while the director's animation is stopped.
    void update();
    // Draws the running scene (or the transition), then the overlay, and presents it (to the
    // window, or the off-screen picture). Nothing while the animation is stopped.
    void draw();
    void stepFrame() {
        update();
        draw();
    }
    // Frames delivered so far (update() calls while frames are delivered); readable from any
    // thread, so a host can see that the background stops them.
    uint64_t framesDelivered() const { return framesDelivered_.load(); }
    // No picture decoding, no transition, no posted task pending.
    bool isIdle() const;

    // The last drawn frame as PNG; false (logged) on failure.
    bool saveScreenshot(const std::string& path);
    // The same, with the reason in `error` instead of the log.
    bool saveScreenshot(const std::string& path, std::string& error);

private:
    static BackendOptions backendOptions(const EngineOptions& options);
    void runPostedTasks();
    bool hasPostedTasks() const;

    static std::atomic<Engine*> current_;  // read by the loader thread when it logs
    static std::mutex& lifetimeMutex();    // held while current_ is cleared or posted to

    // The process's one place for an engine, held from before the first member is built to
    // after the last is gone: current_ is cleared while the members still stand (their
    // teardown must not reach the engine), but the next engine must not open SDL while
    // this one's backend is still closing it.
    class ProcessSlot {
    public:
        explicit ProcessSlot(const Engine* owner);  // throws EngineAlreadyRunning
        ~ProcessSlot();
        ProcessSlot(const ProcessSlot&) = delete;
        ProcessSlot& operator=(const ProcessSlot&) = delete;
        // From here on a new engine waits for this one instead of being refused.
        void markEnding();
    };

    ProcessSlot slot_;  // first member: built first, destroyed last
    std::thread::id mainThread_ = std::this_thread::get_id();

    EngineOptions options_;
    Log log_;
    std::unique_ptr<FileLocator> files_;
    std::unique_ptr<Backend> backend_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<SpriteFrameCache> frames_;
    std::unique_ptr<FontCache> fonts_;
    std::unique_ptr<KeyValueStore> store_;
    std::unique_ptr<HostCalls> host_;
    HostCallTable* table_ = nullptr;
    std::unique_ptr<EventDispatcher> events_;
    std::unique_ptr<Director> director_;  // last member built, first destroyed: scenes go first
    std::unique_ptr<Application> app_;

    struct PostedTask {
        std::string kind;  // empty: never merged
        std::function<void()> task;
    };
    void sayMergedAnswers();

    std::atomic<uint64_t> framesDelivered_{0};
    mutable std::mutex tasksMutex_;
    std::vector<PostedTask> tasks_;
    std::vector<PostedTask> running_;
    uint64_t merged_ = 0;          // repeats of a pending kind, under tasksMutex_
    std::string firstMergedKind_;  // under tasksMutex_
    bool mergedSaid_ = false;      // main thread
};

}  // namespace engine

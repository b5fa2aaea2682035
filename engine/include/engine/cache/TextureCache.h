// Pictures by name. addImageAsync decodes on one loader thread, strictly one picture at a
// time in request order, and runs the completion on the main thread at the start of a later
// frame. Beside a sheet picture "X.png" the loader also reads and checks its frame list
// "X.plist", so that registering the frames in the completion costs the main thread no
// reading or parsing; the picture's upload waits until the completion has run, so that a
// load the completion asks for decodes meanwhile. With deterministic completion (headless runs) the
// main thread waits, at the start of the next frame, for a decode in flight, so a scripted run
// reaches the same state at the same frame every time; the decoding itself still happens on the
// loader thread. Where there is no thread to have (Loader::MainThread), the main thread decodes
// every waiting request at the start of the next frame, which completes each load at the frame
// and in the order that deterministic completion gives.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/base/Ref.h"
#include "engine/render/Image.h"
#include "engine/render/OpacityMask.h"
#include "engine/render/Texture.h"

namespace engine {

class FileLocator;
class ImageDecoder;
class Renderer;
struct SheetDef;

class TextureCache {
public:
    using Completion = std::function<void(Texture* texture)>;

    enum class Loader { OwnThread, MainThread };

    TextureCache(FileLocator& files, ImageDecoder& decoder, Renderer& renderer, bool deterministic,
                 Loader loader = Loader::OwnThread);
    ~TextureCache();  // joins the loader; completions not yet run are dropped

    // The completion is not called when decoding fails; instead the failure is raised on the
    // main thread as a ResourceError naming the file. An already cached picture completes
    // in the next frame too. `askedBy` names the requester in that error.
    void addImageAsync(const std::string& name, Completion done,
                       const std::string& askedBy = "addImageAsync");
    // Synchronous; throws ResourceError.
    RefPtr<Texture> addImage(const std::string& name, const std::string& askedBy = "addImage");
    Texture* get(const std::string& name) const;
    // Forgets the picture (it lives on while something still holds it).
    void remove(const Texture* texture);
    bool holds(const Texture* texture) const;
    // Bytes of pixels the cached pictures take, four a pixel.
    size_t pixelBytes() const;
    bool isLoading() const;
    // Time the main thread spent waiting for the loader (deterministic mode), in seconds.
    double mainThreadWaitSeconds() const { return waited_; }

    // Runs finished completions; called by the engine at the start of a frame.
    void runCompletions();

    // Inside a completion: the frame list `listName` that the loader read and checked
    // beside `texture`'s picture, taken over (null when it read none, or read it for
    // another picture). The list is what reading the file now would give.
    std::unique_ptr<SheetDef> takePreparedList(const std::string& listName, const Texture* texture);

private:
    struct Job {
        std::string name;
        std::string path;
        Completion done;
        std::string askedBy;
        bool cached = false;  // passes through the loader so completions keep request order
    };
    struct Result {
        Job job;
        Image image;
        OpacityMask opacity;
        std::string error;
        std::string listName;
        std::unique_ptr<SheetDef> list;  // the list beside the picture, read and checked
    };
    struct PreparedList {
        std::string name;
        const Texture* texture = nullptr;
        std::unique_ptr<SheetDef> sheet;
    };
    void loaderLoop();
    Result decode(Job job);
    void prepareList(Result& result) const;
    void waitForEarlierRequests(std::unique_lock<std::mutex>& lock);
    void decodeWaitingJobsHere();
    void complete(Result& result);

    FileLocator& files_;
    ImageDecoder& decoder_;
    Renderer& renderer_;
    bool deterministic_;
    std::map<std::string, RefPtr<Texture>> textures_;
    PreparedList prepared_;  // only while the completion of its picture runs

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    std::deque<Job> jobs_;
    std::deque<Result> results_;
    int inFlight_ = 0;
    bool quit_ = false;
    double waited_ = 0;
    std::thread loader_;
};

}  // namespace engine

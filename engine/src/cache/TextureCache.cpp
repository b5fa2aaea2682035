// Pictures by name, decoded one at a time on a loader thread and turned into textures on
// the main thread, where every renderer call has to happen. The main thread's part of a
// load is kept to what only it may do: the renderer's upload, after the completion, and
// the frames' registration from a list the loader already read and checked.
#include "engine/cache/TextureCache.h"

#include <chrono>

#include "backend/AssetStream.h"
#include "cache/AssetLimits.h"
#include "cache/PlistParser.h"
#include "engine/base/ResourceError.h"
#include "engine/cache/FileLocator.h"
#include "engine/cache/ResourceErrorReason.h"
#include "engine/render/Renderer.h"

namespace engine {

TextureCache::TextureCache(FileLocator& files, ImageDecoder& decoder, Renderer& renderer,
                           bool deterministic, Loader loader)
    : files_(files), decoder_(decoder), renderer_(renderer), deterministic_(deterministic) {
    if (loader == Loader::OwnThread) loader_ = std::thread([this] { loaderLoop(); });
}

TextureCache::~TextureCache() {
    if (!loader_.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    loader_.join();
}

void TextureCache::addImageAsync(const std::string& name, Completion done,
                                 const std::string& askedBy) {
    Job job{name, files_.fullPath(name), std::move(done), askedBy, textures_.count(name) != 0};
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

RefPtr<Texture> TextureCache::addImage(const std::string& name, const std::string& askedBy) {
    if (Texture* cached = get(name)) return RefPtr<Texture>::retain(cached);
    if (!files_.exists(name))
        throw ResourceError(name, askedBy, "no such file: " + files_.fullPath(name));
    Image image;
    try {
        image = decoder_.decode(files_.fullPath(name));
    } catch (const ResourceError& error) {
        throw ResourceError(name, askedBy, resourceErrorReason(error));
    }
    image.source = name;
    RefPtr<Texture> texture = renderer_.createTexture(image);
    texture->setOpacity(OpacityMask(image));
    textures_[name] = texture;
    return texture;
}

Texture* TextureCache::get(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::remove(const Texture* texture) {
    for (auto it = textures_.begin(); it != textures_.end();)
        it = it->second.get() == texture ? textures_.erase(it) : std::next(it);
}

bool TextureCache::holds(const Texture* texture) const {
    for (const auto& entry : textures_)
        if (entry.second.get() == texture) return true;
    return false;
}

size_t TextureCache::pixelBytes() const {
    size_t bytes = 0;
    for (const auto& entry : textures_)
        bytes += static_cast<size_t>(entry.second->width()) *
                 static_cast<size_t>(entry.second->height()) * 4;
    return bytes;
}

bool TextureCache::isLoading() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return !jobs_.empty() || inFlight_ != 0 || !results_.empty();
}

void TextureCache::runCompletions() {
    if (!loader_.joinable()) decodeWaitingJobsHere();
    size_t ready = 0;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        if (deterministic_) waitForEarlierRequests(lock);
        // Only what is ready now: a picture requested by one of these completions must land
        // in a later frame even when the loader is quick enough to finish it meanwhile.
        ready = results_.size();
    }
    for (size_t i = 0; i < ready; ++i) {
        Result result;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            result = std::move(results_.front());
            results_.pop_front();
        }
        // A failure leaves the later results queued for the next call.
        complete(result);
    }
}

std::unique_ptr<SheetDef> TextureCache::takePreparedList(const std::string& listName,
                                                         const Texture* texture) {
    if (!prepared_.sheet || !texture || prepared_.texture != texture || prepared_.name != listName)
        return nullptr;
    return std::move(prepared_.sheet);
}

void TextureCache::waitForEarlierRequests(std::unique_lock<std::mutex>& lock) {
    if (jobs_.empty() && inFlight_ == 0) return;
    const auto start = std::chrono::steady_clock::now();
    finished_.wait(lock, [this] { return jobs_.empty() && inFlight_ == 0; });
    waited_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The loader's work, done by the main thread: every request made so far, in order.
void TextureCache::decodeWaitingJobsHere() {
    for (;;) {
        Job job;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (jobs_.empty()) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        Result result = decode(std::move(job));
        std::lock_guard<std::mutex> lock(mutex_);
        results_.push_back(std::move(result));
    }
}

void TextureCache::complete(Result& result) {
    if (!result.error.empty())
        throw ResourceError(result.job.name, result.job.askedBy, result.error);
    Texture* texture = get(result.job.name);
    if (!texture) {
        result.image.source = result.job.name;
        // Uploaded below, after the completion: the load it asks for decodes meanwhile.
        RefPtr<Texture> created = renderer_.createTextureLater(std::move(result.image));
        created->setOpacity(std::move(result.opacity));
        textures_[result.job.name] = created;
        texture = created.get();
        prepared_ = PreparedList{std::move(result.listName), texture, std::move(result.list)};
    }
    // Whatever the completion does, the list goes with it and the picture is uploaded now.
    struct AfterCompletion {
        TextureCache& cache;
        ~AfterCompletion() {
            cache.prepared_ = PreparedList{};
            cache.renderer_.uploadPending();
        }
    } after{*this};
    if (result.job.done) result.job.done(texture);
}

void TextureCache::loaderLoop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return quit_ || !jobs_.empty(); });
        if (quit_) break;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        inFlight_ = 1;
        lock.unlock();
        // The job's completion only moves through this thread: it is never called or
        // destroyed here, because what it captures is reference counted without atomics.
        Result result = decode(std::move(job));
        lock.lock();
        results_.push_back(std::move(result));
        inFlight_ = 0;
        finished_.notify_all();
    }
    lock.unlock();
    // What the decoder keeps per thread (SDL: the error text of a failed decode) would
    // otherwise outlive this thread as a leak.
    decoder_.releaseThreadState();
    AssetStream::releaseThreadState();
}

TextureCache::Result TextureCache::decode(Job job) {
    Result result;
    const bool cached = job.cached;
    const std::string path = job.path;
    const std::string name = job.name;
    result.job = std::move(job);
    if (cached) return result;
    if (!files_.exists(name)) {
        result.error = "no such file: " + path;
        return result;
    }
    try {
        // Off the main thread: sheet frames learn from the opacity which of them hide what is
        // behind.
        result.image = decoder_.decodeWithOpacity(path, result.opacity);
        if (result.image.width <= 0 || result.image.height <= 0)
            result.error = "decoded to an empty picture";
    } catch (const ResourceError& error) {
        result.error = resourceErrorReason(error);
    } catch (const std::exception& error) {
        result.error = error.what();
    }
    if (result.error.empty()) prepareList(result);
    return result;
}

// A sheet's list has the picture's name with ".plist" for ".png". Only a list that reads,
// parses and fits the picture is kept; anything else is left for the main thread to read
// again when it registers the frames, so that the fault is raised there and named as ever.
void TextureCache::prepareList(Result& result) const {
    const std::string& name = result.job.name;
    constexpr std::string_view kPicture = ".png";
    if (name.size() <= kPicture.size() ||
        name.compare(name.size() - kPicture.size(), kPicture.size(), kPicture) != 0)
        return;
    std::string listName = name.substr(0, name.size() - kPicture.size()) + ".plist";
    try {
        if (!files_.exists(listName)) return;
        auto sheet = std::make_unique<SheetDef>(PlistParser::parse(
            files_.readText(listName, "TextureCache", AssetLimits::kMaxListBytes), listName));
        for (const FrameDef& frame : sheet->frames)
            if (!frame.liesWithin(result.image.width, result.image.height)) return;
        result.listName = std::move(listName);
        result.list = std::move(sheet);
    } catch (const std::exception&) {
    }
}

}  // namespace engine

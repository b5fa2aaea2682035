// The asynchronous picture loader: decoding off the main thread, one picture at a time in
// request order, completions on the main thread at the start of a later frame, failures
// raised on the main thread with the file's name.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "BackendFixture.h"
#include "PixelProbe.h"
#include "UprightQuad.h"
#include "engine/base/ResourceError.h"
#include "engine/cache/SpriteFrameCache.h"
#include "engine/cache/TextureCache.h"

namespace engine::testing {
namespace {

// Decodes through the real decoder, slowly, and notes where and how it was called.
class WatchingDecoder : public ImageDecoder {
public:
    // Keeps a reference to the real decoder, which therefore has to outlive this one.
    explicit WatchingDecoder(ImageDecoder& real) : real_(real) {}

    Image decode(const std::string& path) override {
        // The count includes this call, so two overlapping decodes see 1 and 2 and the maximum
        // records 2.
        const int active = ++active_;
        {
            // The lock covers just the notes. Holding it through the sleep would make overlapping
            // calls queue up and hide the very overlap being measured.
            std::lock_guard<std::mutex> lock(mutex_);
            calls.push_back(
                {std::filesystem::path(path).filename().string(), std::this_thread::get_id()});
            mostAtOnce = std::max(mostAtOnce, active);
        }
        // Long enough for a second decode to overlap if the loader ever ran two at once.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // The count drops before the real decoder runs, so a picture that makes it throw does not
        // leave the count too high.
        --active_;
        return real_.decode(path);
    }
    bool writePng(const Image& image, const std::string& path, std::string& error) override {
        return real_.writePng(image, path, error);
    }

    struct Call {
        std::string file;
        std::thread::id thread;
    };
    std::mutex mutex_;
    std::vector<Call> calls;
    int mostAtOnce = 0;

private:
    ImageDecoder& real_;
    // Atomic because it is changed outside the lock, possibly from several threads.
    std::atomic<int> active_{0};
};

class TextureCacheTest : public BackendFixture {
protected:
    // With deterministic set, runCompletions waits for the pictures already requested; without it,
    // the call delivers what is ready and returns.
    std::unique_ptr<TextureCache> makeCache(bool deterministic) {
        return std::make_unique<TextureCache>(files, decoder, backend->renderer(), deterministic);
    }

    // A fixture member, so it outlives the caches that the tests create as locals and that decode
    // through it from another thread.
    WatchingDecoder decoder{backend->imageDecoder()};
    const std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(TextureCacheTest, DecodesOffTheMainThreadOneAtATimeInRequestOrder) {
    auto cache = makeCache(true);
    std::vector<std::string> completed;
    std::vector<std::thread::id> completionThreads;
    // One picture is requested twice, and both requests must get their own completion. The name is
    // copied into a string that the completion owns, because the loop variable is gone by the time
    // it runs.
    for (const char* name : {"trimmed.png", "rotated.png", "trimmed.png"})
        cache->addImageAsync(name, [&, name = std::string(name)](Texture* texture) {
            ASSERT_NE(texture, nullptr);
            completed.push_back(name);
            completionThreads.push_back(std::this_thread::get_id());
        });
    EXPECT_TRUE(completed.empty()) << "nothing completes at the request itself";
    EXPECT_TRUE(cache->isLoading());

    // One call delivers all three, since a deterministic cache waits for the loader.
    cache->runCompletions();

    EXPECT_EQ(completed, (std::vector<std::string>{"trimmed.png", "rotated.png", "trimmed.png"}));
    for (std::thread::id id : completionThreads) EXPECT_EQ(id, mainThread);
    // The first two decodes are fixed, but whether the repeated picture is decoded again is left
    // open, so the check asks for at least two.
    ASSERT_GE(decoder.calls.size(), 2u);
    EXPECT_EQ(decoder.calls[0].file, "trimmed.png");
    EXPECT_EQ(decoder.calls[1].file, "rotated.png");
    for (const auto& call : decoder.calls) EXPECT_NE(call.thread, mainThread);
    EXPECT_EQ(decoder.mostAtOnce, 1);
    // The decoder sleeps 20 ms per picture, so the main thread must have had to wait.
    EXPECT_GT(cache->mainThreadWaitSeconds(), 0.0);
    EXPECT_FALSE(cache->isLoading());
    EXPECT_EQ(cache->get("rotated.png")->width(), 16);
}

TEST_F(TextureCacheTest, ARequestMadeByACompletionLandsInTheNextFrame) {
    auto cache = makeCache(true);
    std::vector<std::string> completed;
    cache->addImageAsync("trimmed.png", [&](Texture*) {
        completed.push_back("trimmed.png");
        // The inner request is made while runCompletions is still at work. It must wait for the
        // next call, or a chain of such requests could hold up a single frame without end.
        cache->addImageAsync("rotated.png", [&](Texture*) { completed.push_back("rotated.png"); });
    });
    cache->runCompletions();
    EXPECT_EQ(completed, std::vector<std::string>{"trimmed.png"});
    cache->runCompletions();
    EXPECT_EQ(completed, (std::vector<std::string>{"trimmed.png", "rotated.png"}));
}

TEST_F(TextureCacheTest, ACachedPictureStillCompletesInALaterFrame) {
    auto cache = makeCache(true);
    RefPtr<Texture> loaded = cache->addImage("rotated.png");
    // The count is taken after the synchronous load, so a later increase could only come from the
    // asynchronous request.
    const size_t decodes = decoder.calls.size();
    Texture* delivered = nullptr;
    cache->addImageAsync("rotated.png", [&](Texture* texture) { delivered = texture; });
    // Even with the picture at hand the callback must not run inside addImageAsync, so callers see
    // the same order whether or not it is cached.
    EXPECT_EQ(delivered, nullptr);
    cache->runCompletions();
    EXPECT_EQ(delivered, loaded.get());
    EXPECT_EQ(decoder.calls.size(), decodes) << "a cached picture is not decoded again";
}

TEST_F(TextureCacheTest, WithoutDeterministicWaitsCompletionsArriveOnTheMainThread) {
    auto cache = makeCache(false);
    std::thread::id completedOn;
    bool done = false;
    cache->addImageAsync("rotated.png", [&](Texture*) {
        done = true;
        completedOn = std::this_thread::get_id();
    });
    // The limit turns a completion that never arrives into a failed test instead of a hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done && std::chrono::steady_clock::now() < deadline) {
        // Completions run inside this call, on the calling thread, so the plain bool needs no
        // lock. The loop plays the part of successive frames.
        cache->runCompletions();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(done);
    EXPECT_EQ(completedOn, mainThread);
    // Exactly zero: this mode must not add any waiting time at all.
    EXPECT_EQ(cache->mainThreadWaitSeconds(), 0.0);
}

// A build without threads: the same frames and the same order, the decoding done at the
// start of the frame that completes it.
TEST_F(TextureCacheTest, WithoutALoaderThreadTheNextFrameDecodesAndCompletesInRequestOrder) {
    TextureCache cache(files, decoder, backend->renderer(), false,
                       TextureCache::Loader::MainThread);
    std::vector<std::string> completed;
    // The missing picture comes first, so its failure is met before the good request behind it.
    cache.addImageAsync("no_such_sheet.png", [&](Texture*) { completed.push_back("missing"); });
    cache.addImageAsync("trimmed.png", [&](Texture*) {
        completed.push_back("trimmed.png");
        cache.addImageAsync("rotated.png", [&](Texture*) { completed.push_back("rotated.png"); });
    });
    EXPECT_TRUE(decoder.calls.empty()) << "nothing decodes at the request itself";
    // The error ends this frame's work: the trimmed picture has not completed yet, but its request
    // stays queued for the next call.
    EXPECT_THROW(cache.runCompletions(), ResourceError);
    EXPECT_TRUE(completed.empty());
    cache.runCompletions();
    EXPECT_EQ(completed, std::vector<std::string>{"trimmed.png"});
    EXPECT_TRUE(cache.isLoading()) << "the completion's own request waits for the next frame";
    cache.runCompletions();
    EXPECT_EQ(completed, (std::vector<std::string>{"trimmed.png", "rotated.png"}));
    // Three pictures were requested and two were decoded, so the missing file was noticed before
    // the decoder was called.
    ASSERT_EQ(decoder.calls.size(), 2u);
    for (const auto& call : decoder.calls) EXPECT_EQ(call.thread, mainThread);
    EXPECT_FALSE(cache.isLoading());
}

TEST_F(TextureCacheTest, AMissingPictureIsRaisedOnTheMainThreadAndLaterLoadsGoOn) {
    auto cache = makeCache(true);
    bool missingCompleted = false;
    bool goodCompleted = false;
    // The last argument names who asked for the picture, and the error text must repeat it.
    cache->addImageAsync(
        "no_such_sheet.png", [&](Texture*) { missingCompleted = true; }, "PlayScene");
    cache->addImageAsync("rotated.png", [&](Texture*) { goodCompleted = true; });
    try {
        cache->runCompletions();
        FAIL() << "the missing picture was not reported";
    } catch (const ResourceError& error) {
        EXPECT_EQ(error.resource(), "no_such_sheet.png");
        EXPECT_NE(std::string(error.what()).find("PlayScene"), std::string::npos) << error.what();
    }
    // A failed request is reported by the error alone, and its callback is not run.
    EXPECT_FALSE(missingCompleted);
    cache->runCompletions();
    EXPECT_TRUE(goodCompleted) << "the failure must not drop the requests after it";
}

TEST_F(TextureCacheTest, SynchronousLoadsNameTheMissingOrUnreadablePicture) {
    auto cache = makeCache(true);
    // The first name has no file behind it, while the second is a file that is not a picture; both
    // must be reported in the same way.
    for (const char* name : {"no_such_sheet.png", "malformed.plist"}) {
        try {
            cache->addImage(name, "SplashScene");
            ADD_FAILURE() << name << " was accepted as a picture";
        } catch (const ResourceError& error) {
            // The cache reports the name as the caller gave it, although the decoder's own error
            // carries the full path.
            EXPECT_EQ(error.resource(), name);
            EXPECT_NE(std::string(error.what()).find("SplashScene"), std::string::npos)
                << error.what();
        }
        // A failed load must leave no entry behind that a later lookup could return.
        EXPECT_EQ(cache->get(name), nullptr);
    }
}

// The loader reads a sheet's list beside its picture, so the registration in the completion
// reads no file; a list it could not use is read there again and its fault named as ever.
TEST_F(TextureCacheTest, ASheetsListComesWithItsPictureAndABadOneIsNamedByTheRegistration) {
    const std::filesystem::path root = scratchDir();
    // The lists and pictures are copied into a scratch folder because the test deletes one of
    // them, and the shared fixtures must stay whole.
    const std::filesystem::path pack = root / "pack";
    std::filesystem::create_directories(pack);
    for (const char* sheet : {"good", "bad"})
        std::filesystem::copy_file(std::filesystem::path(fixturesDir()) / "rotated.png",
                                   pack / (std::string(sheet) + ".png"));
    std::filesystem::copy_file(std::filesystem::path(fixturesDir()) / "rotated.plist",
                               pack / "good.plist");
    std::filesystem::copy_file(std::filesystem::path(fixturesDir()) / "malformed.plist",
                               pack / "bad.plist");
    FileLocator packFiles(pack.string(), (root / "written").string());
    TextureCache cache(packFiles, decoder, backend->renderer(), true);
    SpriteFrameCache frames(packFiles, cache);

    bool registered = false;
    cache.addImageAsync("good.png", [&](Texture* texture) {
        // With the file gone, the registration can succeed only from the list that was read along
        // with the picture.
        std::filesystem::remove(pack / "good.plist");
        frames.addSpriteFramesWithFile("good.plist", texture);
        registered = true;
    });
    cache.runCompletions();
    EXPECT_TRUE(registered);
    EXPECT_GT(frames.size(), 0u) << "the frames come from the list the loader read";

    // The picture itself is good, so its completion runs and the fault arises in the registration
    // inside it. The error then has to travel out through runCompletions.
    cache.addImageAsync(
        "bad.png", [&](Texture* texture) { frames.addSpriteFramesWithFile("bad.plist", texture); });
    try {
        cache.runCompletions();
        FAIL() << "the malformed list was accepted";
    } catch (const ResourceError& error) {
        // The list is named, not the picture whose completion was running.
        EXPECT_EQ(error.resource(), "bad.plist");
        EXPECT_NE(std::string(error.what()).find("malformed XML"), std::string::npos)
            << error.what();
    }
}

// The picture's upload waits until its completion has run, so the load the completion asks
// for decodes meanwhile; a completion that draws the picture at once still sees it drawn.
TEST_F(TextureCacheTest, APictureDrawnInsideItsOwnCompletionIsThereAlready) {
    auto cache = makeCache(true);
    Renderer& renderer = backend->renderer();
    Image drawnInside;
    cache->addImageAsync("rotated.png", [&](Texture* texture) {
        // A capture of the picture's own size, begun inside the completion, asks for the pixels
        // before the completion has returned.
        renderer.beginCapture(texture->width(), texture->height(), {0, 0, 0});
        // The same rectangle serves as target and as source, so each picture pixel lands on one
        // capture pixel.
        const Rect whole(0, 0, static_cast<float>(texture->width()),
                         static_cast<float>(texture->height()));
        renderer.drawQuad(*texture, quadFor(whole, whole), {255, 255, 255}, 255);
        drawnInside = renderer.endCapture();
    });
    cache->runCompletions();
    // If the completion never ran the image is empty, and reading its pixels below would go out of
    // bounds.
    ASSERT_FALSE(drawnInside.rgba.empty());

    const Image picture = decoder.decode(files.fullPath("rotated.png"));
    long differing = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const uint8_t* p = &picture.rgba[(static_cast<size_t>(y) * picture.width + x) * 4];
            // Over black, blending leaves colour * alpha / 255: a channel of 200 at alpha 128
            // gives 25600 / 255 = 100.
            const Rgba over{static_cast<uint8_t>(p[0] * p[3] / 255),
                            static_cast<uint8_t>(p[1] * p[3] / 255),
                            static_cast<uint8_t>(p[2] * p[3] / 255), 255};
            const Rgba got = pixelAt(drawnInside, static_cast<float>(x),
                                     static_cast<float>(picture.height - 1 - y));
            // One step of difference is allowed, since this division cuts the fraction off and the
            // renderer may round it.
            if (std::abs(got.r - over.r) > 1 || std::abs(got.g - over.g) > 1 ||
                std::abs(got.b - over.b) > 1)
                ++differing;
        }
    EXPECT_EQ(differing, 0) << "of " << picture.width * picture.height << " pixels";
}

// The counter is declared outside the inner block, so it is still there to be read once the cache
// and its three waiting requests are gone.
TEST_F(TextureCacheTest, DestroyingTheCacheDropsCompletionsThatHaveNotRun) {
    int completions = 0;
    {
        // The cache is destroyed at the end of this block without a call to runCompletions,
        // possibly while a picture is still being decoded.
        auto cache = makeCache(true);
        for (int i = 0; i < 3; ++i)
            cache->addImageAsync("rotated.png", [&](Texture*) { ++completions; });
    }
    EXPECT_EQ(completions, 0);
}

}  // namespace
}  // namespace engine::testing

// Missing, truncated and planted assets of every kind the game loads, on the real SDL
// backend: each is refused at once with a message that names the file, without reading it
// whole or waiting on it, and nothing crashes on the way.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <memory>
#include <string>
#include <tuple>

#include "DamagedResources.h"
#include "EngineFixture.h"
#include "ResidentPeak.h"
#include "engine/base/ResourceError.h"
#include "engine/cache/SpriteFrameCache.h"
#include "engine/cache/TextureCache.h"
#include "engine/scene/Label.h"

using varnok_test::Damage;
using varnok_test::DamagedResources;

namespace {

using AssetCase = std::tuple<std::string, Damage>;

class AssetFaultTest : public EngineTest, public ::testing::WithParamInterface<AssetCase> {
protected:
    void SetUp() override {
        damaged_ =
            std::make_unique<DamagedResources>(resourcesDir(), resource(), std::get<1>(GetParam()));
        EngineTest::SetUp();
    }
    void TearDown() override {
        EngineTest::TearDown();
        damaged_.reset();
    }
    void adjustOptions(engine::EngineOptions& options) override {
        options.resourceDir = damaged_->path();
        options.mute = false;  // a muted engine never decodes a sound, so a cut one would pass
    }

    std::string resource() const { return std::get<0>(GetParam()); }
    std::string damagedPath() const { return damaged_->path() + "/" + resource(); }
    bool endsWith(const char* extension) const { return resource().ends_with(extension); }

    // Asks for the asset the way the game does; the thrown error, or else the log.
    std::string report() {
        try {
            ask();
        } catch (const engine::ResourceError& error) {
            EXPECT_EQ(error.resource(), resource()) << error.what();
            return error.what();
        }
        std::string lines;
        for (const std::string& line : logLines()) lines += line + "\n";
        return lines;
    }

    void ask() {
        if (endsWith(".png")) {
            engine().textures().addImageAsync(resource(), [](engine::Texture*) {});
            stepUntilIdle();
        } else if (endsWith(".plist")) {
            engine().frames().addSpriteFramesWithFile(resource());
        } else if (endsWith(".ttf")) {
            runLayer(engine::Layer::create())
                ->addChild(engine::Label::createWithTTF("0", resource(), 40));
            step();
        } else {
            engine().audio().preloadEffect(resource());
            engine().audio().playEffect(resource(), false, 1.0f, 0.0f, 1.0f);
            step();
        }
    }

private:
    std::unique_ptr<DamagedResources> damaged_;
};

// Both sizes, the link's own and its target's: a reader must not make either grow.
struct FileSizes {
    long long own = -1;
    long long target = -1;
    bool operator==(const FileSizes&) const = default;
};

FileSizes sizesOf(const std::string& path) {
    FileSizes sizes;
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0) sizes.own = info.st_size;
    if (::stat(path.c_str(), &info) == 0) sizes.target = info.st_size;
    return sizes;
}

TEST_P(AssetFaultTest, IsRefusedAtOnceByNameWithoutReadingItWhole) {
    const FileSizes before = sizesOf(damagedPath());
    const varnok_test::ResidentPeak peak;
    const auto start = std::chrono::steady_clock::now();
    const std::string message = report();
    const auto took = std::chrono::steady_clock::now() - start;

    EXPECT_NE(message.find(resource()), std::string::npos) << "the report does not name the file:\n"
                                                           << message;
    // A bound against hanging and reading gigabytes, far above the milliseconds it takes.
    EXPECT_LT(took, std::chrono::seconds(1));
    EXPECT_LT(peak.grownBytes(), size_t{64} << 20)
        << "resident memory rose by " << (peak.grownBytes() >> 20) << " MiB";
    EXPECT_EQ(sizesOf(damagedPath()), before) << "the file grew";
    RecordProperty("residentPeakKiB", static_cast<int>(peak.grownBytes() >> 10));
}

INSTANTIATE_TEST_SUITE_P(
    Assets, AssetFaultTest,
    ::testing::Combine(::testing::ValuesIn(varnok_test::kOneAssetOfEachKind),
                       ::testing::Values(Damage::Missing, Damage::Truncated, Damage::Folder,
                                         Damage::Fifo, Damage::LinkToDevZero,
                                         Damage::SparseGigabyte, Damage::Nested20000,
                                         Damage::Nested500000)),
    [](const auto& info) {
        return varnok_test::caseName(std::get<0>(info.param), std::get<1>(info.param));
    });

}  // namespace

// Missing and truncated assets of every kind the game loads, on the real SDL backend: each
// is reported with a message that names the file, and nothing crashes on the way.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

#include "DamagedResources.h"
#include "EngineFixture.h"
#include "engine/base/ResourceError.h"
#include "engine/scene/Label.h"

using varnok_test::Damage;
using varnok_test::DamagedResources;

namespace {

using AssetCase = std::tuple<std::string, Damage>;

class AssetFaultTest : public EngineTest, public ::testing::WithParamInterface<AssetCase> {
protected:
    void SetUp() override {
        damaged_ = std::make_unique<DamagedResources>(resourcesDir(), resource(), std::get<1>(GetParam()));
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
            runLayer(engine::Layer::create())->addChild(engine::Label::createWithTTF("0", resource(), 40));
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

TEST_P(AssetFaultTest, IsReportedByName) {
    const std::string message = report();
    EXPECT_NE(message.find(resource()), std::string::npos) << "the report does not name the file:\n" << message;
}

INSTANTIATE_TEST_SUITE_P(
    Assets, AssetFaultTest,
    ::testing::Combine(::testing::ValuesIn(varnok_test::kOneAssetOfEachKind),
                       ::testing::Values(Damage::Missing, Damage::Truncated)),
    [](const auto& info) { return varnok_test::caseName(std::get<0>(info.param), std::get<1>(info.param)); });

}  // namespace

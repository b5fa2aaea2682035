// What sprites and labels hand the renderer: trimmed, rotated and mirrored frames placed in
// their untrimmed box, a missing frame that draws nothing, and text rasterised only when
// it changed.
#include <gtest/gtest.h>

#include <fstream>

#include "EngineFixture.h"
#include "MadeUpFrame.h"
#include "ProbeLayer.h"
#include "engine/base/ResourceError.h"
#include "engine/scene/ColorRect.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

using namespace engine;
using varnok_test::DrawCall;

namespace {

class SpriteDrawTest : public FakeEngineTest {
protected:
    void SetUp() override {
        FakeEngineTest::SetUp();
        layer = runLayer(makeRef<varnok_test::ProbeLayer>());
        sheet = engine().renderer().createTexture(Image{256, 256, {}, "sheet.png"});
    }

    const DrawCall& onlyQuad() {
        std::vector<const DrawCall*> quads;
        for (const DrawCall& call : recorder().calls())
            if (call.kind == DrawCall::Kind::Quad) quads.push_back(&call);
        EXPECT_EQ(quads.size(), 1u);
        static DrawCall none{};
        return quads.empty() ? none : *quads.front();
    }

    Layer* layer = nullptr;
    RefPtr<Texture> sheet;
};

struct FrameCase {
    const char* name;
    bool rotated;
    bool flipped;
    Vec2 corners[4];    // bottom-left, bottom-right, top-right, top-left on the screen
    Vec2 texCoords[4];  // the sheet pixels shown at those corners
};
// The case's name, not its bytes, in the test's name and its messages.
void PrintTo(const FrameCase& c, std::ostream* out) { *out << c.name; }

class SpriteFrameCaseTest : public SpriteDrawTest,
                            public ::testing::WithParamInterface<FrameCase> {};

// A 30 x 40 picture trimmed out of a 50 x 60 original, its centre 2 right of and 3 below
// the original's; stored at (10, 20) in the sheet. The sprite is centred on (100, 100), so
// its box starts at (75, 70) and the trimmed picture at (75 + 12, 70 + 7).
TEST_P(SpriteFrameCaseTest, QuadPlacesTheTrimmedPictureInTheOriginalBox) {
    const FrameCase& c = GetParam();
    RefPtr<SpriteFrame> frame = SpriteFrame::create("hero.png", sheet, Rect(10, 20, 30, 40),
                                                    c.rotated, Vec2(2, -3), Size(50, 60));
    RefPtr<Sprite> sprite = Sprite::createWithFrame(frame.get());
    sprite->setPosition(100, 100);
    sprite->setFlippedX(c.flipped);
    layer->addChild(sprite);
    EXPECT_EQ(sprite->getContentSize(), Size(50, 60));
    step();
    const DrawCall& quad = onlyQuad();
    EXPECT_EQ(quad.texture, "sheet.png");
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(quad.quad.corners[i], c.corners[i]) << "corner " << i;
        EXPECT_EQ(quad.quad.texCoords[i], c.texCoords[i]) << "corner " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Frames, SpriteFrameCaseTest,
    ::testing::Values(
        FrameCase{"Plain",
                  false,
                  false,
                  {{87, 77}, {117, 77}, {117, 117}, {87, 117}},
                  {{10, 60}, {40, 60}, {40, 20}, {10, 20}}},
        // Stored turned clockwise: the region is 40 wide and 30 tall, and the picture's
        // top-left corner lies at the region's top-right.
        FrameCase{"Rotated",
                  true,
                  false,
                  {{87, 77}, {117, 77}, {117, 117}, {87, 117}},
                  {{10, 20}, {10, 50}, {50, 50}, {50, 20}}},
        // Mirrored inside the 50-wide box: the picture now starts 8 from the left edge.
        FrameCase{"Flipped",
                  false,
                  true,
                  {{113, 77}, {83, 77}, {83, 117}, {113, 117}},
                  {{10, 60}, {40, 60}, {40, 20}, {10, 20}}}),
    [](const ::testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

TEST_F(SpriteDrawTest, MissingFrameIsNamedInTheLogAndDrawsNothing) {
    RefPtr<Sprite> sprite = Sprite::createWithFrameName("no such frame.png");
    layer->addChild(sprite);
    step();
    EXPECT_TRUE(logContains("\"no such frame.png\""));
    EXPECT_EQ(sprite->getContentSize(), Size());
    EXPECT_TRUE(recorder().quadTextures().empty());
}

TEST_F(SpriteDrawTest, OpacityAndColourReachTheRenderer) {
    RefPtr<Sprite> sprite = Sprite::createWithFrame(varnok_test::makeFrame("gem.png").get());
    sprite->setOpacity(128);
    sprite->setColor(Color3B{255, 0, 0});
    layer->setOpacity(128);
    layer->addChild(sprite);
    RefPtr<ColorRect> veil = ColorRect::create(Color3B{0, 0, 0}, Size(100, 50), 200);
    veil->setPosition(10, 20);
    layer->addChild(veil);
    step();
    const DrawCall& quad = onlyQuad();
    EXPECT_EQ(quad.opacity, 64) << "opacity multiplies down the tree";
    EXPECT_EQ(quad.color, (Color3B{255, 0, 0}));
    const DrawCall& fill = recorder().calls().back();
    ASSERT_EQ(fill.kind, DrawCall::Kind::Fill);
    EXPECT_EQ(fill.rect, Rect(10, 20, 100, 50));
    EXPECT_EQ(fill.opacity, 100);
}

TEST_F(SpriteDrawTest, LabelRasterisesOnlyChangedTextAndOnlyWhenDrawn) {
    const std::string fontPath = writableDir() + "/font.ttf";
    std::ofstream(fontPath) << "fake";
    RefPtr<Label> label = Label::createWithTTF("0", fontPath, 20);
    layer->addChild(label);
    step();
    EXPECT_EQ(label->rasterizeCount(), 1);

    label->setString("0");
    step(3);
    EXPECT_EQ(label->rasterizeCount(), 1) << "the same text again costs nothing";

    label->setString("12");
    EXPECT_EQ(label->getContentSize(), Size(20, 20)) << "measured at once";
    label->setString("123");
    EXPECT_EQ(label->rasterizeCount(), 1) << "nothing is rasterised before drawing";
    step();
    EXPECT_EQ(label->rasterizeCount(), 2) << "two changes in one frame, one picture";
    EXPECT_EQ(onlyQuad().texture, "text \"123\"");
}

TEST_F(SpriteDrawTest, LabelWithMissingFontNamesTheFileAndTheText) {
    try {
        Label::createWithTTF("SCORE", "fonts/none.ttf", 30);
        FAIL() << "no error for a missing font";
    } catch (const ResourceError& error) {
        EXPECT_NE(std::string(error.what()).find("fonts/none.ttf"), std::string::npos)
            << error.what();
        EXPECT_NE(std::string(error.what()).find("Label \"SCORE\""), std::string::npos)
            << error.what();
    }
}

}  // namespace

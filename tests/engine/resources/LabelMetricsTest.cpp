// Labels take their size from the font's real metrics and draw their text inside it.
#include <gtest/gtest.h>

#include "BackendFixture.h"
#include "EngineFixture.h"
#include "PixelProbe.h"
#include "engine/scene/Label.h"

namespace engine::testing {
namespace {

// Checks a label's box at two levels: the content size it reports for different texts and font
// sizes, and the pixels that reach a rendered frame. The first needs no drawing, while the second
// puts the label in a layer, runs it and steps the engine before reading the frame back. Both are
// skipped when SetUp finds no font.
class LabelMetricsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        font = testFontPath();
        if (font.empty()) GTEST_SKIP() << "no TrueType font on this machine";
    }
    std::string font;
};

TEST_F(LabelMetricsTest, WiderTextAndLargerFontsMakeLargerBoxes) {
    RefPtr<Label> narrow = Label::createWithTTF("1", font, 30);
    RefPtr<Label> wide = Label::createWithTTF("100000", font, 30);
    RefPtr<Label> large = Label::createWithTTF("1", font, 60);
    EXPECT_GT(narrow->getContentSize().width, 0);
    EXPECT_GT(wide->getContentSize().width, 3 * narrow->getContentSize().width);
    EXPECT_EQ(wide->getContentSize().height, narrow->getContentSize().height);
    EXPECT_GT(large->getContentSize().height, 1.5f * narrow->getContentSize().height);

    // Kept before setString, which changes the same label's size.
    const float before = narrow->getContentSize().width;
    narrow->setString("1111");
    EXPECT_GT(narrow->getContentSize().width, 2 * before)
        << "the box follows a changed text at once";
}

TEST_F(LabelMetricsTest, TheTextIsDrawnInsideItsBoxInTheLabelsColour) {
    RefPtr<Layer> layer = Layer::create();
    RefPtr<Label> label = Label::createWithTTF("HIT 88", font, 40);
    label->setPosition(568, 320);
    label->setColor({255, 0, 0});
    layer->addChild(label);
    runLayer(layer);
    step();

    const Image frame = engine().renderer().readFrame();
    // Sampled near a corner, far from the label at (568, 320), to stand for every pixel without
    // text.
    const Rgba background = pixelAt(frame, 5, 5);
    const Rect box = label->getWorldBoundingBox();
    int inside = 0;
    int outside = 0;
    // Scans 20 pixels beyond the box on each side, so that text spilling over an edge is counted.
    for (float y = box.minY() - 20; y < box.maxY() + 20; ++y)
        for (float x = box.minX() - 20; x < box.maxX() + 20; ++x) {
            const Rgba p = pixelAt(frame, x, y);
            if (p == background) continue;
            EXPECT_EQ(p.g, 0) << "text tinted red at (" << x << "," << y << ")";
            ++(box.containsPoint({x, y}) ? inside : outside);
        }
    // Without this lower bound a label that drew nothing would pass, as it leaves no pixel outside
    // either.
    EXPECT_GT(inside, 50);
    EXPECT_EQ(outside, 0);
}

}  // namespace
}  // namespace engine::testing

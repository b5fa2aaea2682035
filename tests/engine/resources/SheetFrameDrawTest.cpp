// Frames from real sheets drawn by the headless engine: a frame the packer rotated and a
// frame it trimmed must both come out upright and where the untrimmed picture would be.
#include <gtest/gtest.h>

#include "BackendFixture.h"
#include "EngineFixture.h"
#include "PixelProbe.h"
#include "engine/cache/SpriteFrameCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

namespace engine::testing {
namespace {

struct FrameShot {
    const char* sheet;
    const char* frame;
    // Where the frame's 8x6 coloured picture lands at scale 10 around (200, 200).
    Rect coloured;
    // Whether the sprite's box has a corner that the trimmed picture leaves empty.
    bool hasEmptyCorner;
    bool flipped = false;
};

void PrintTo(const FrameShot& shot, std::ostream* out) {
    *out << shot.sheet << ":" << shot.frame << (shot.flipped ? " flipped" : "");
}

class SheetFrameDrawTest : public EngineTest, public ::testing::WithParamInterface<FrameShot> {};

TEST_P(SheetFrameDrawTest, DrawsUprightWhereTheOriginalPictureWouldBe) {
    const FrameShot& shot = GetParam();
    engine().frames().addSpriteFramesWithFile(fixturesDir() + "/" + shot.sheet);
    RefPtr<Layer> layer = Layer::create();
    RefPtr<Sprite> sprite = Sprite::createWithFrameName(shot.frame);
    ASSERT_NE(sprite->getSpriteFrame(), nullptr);
    sprite->setPosition(200, 200);
    sprite->setScale(10);
    sprite->setFlippedX(shot.flipped);
    layer->addChild(sprite);
    runLayer(layer);
    step();

    const Image frame = engine().renderer().readFrame();
    const Rgba background = pixelAt(frame, 1000, 600);
    const Rect& c = shot.coloured;
    const float left = c.minX() + c.size.width / 4;
    const float right = c.maxX() - c.size.width / 4;
    const float top = c.maxY() - c.size.height / 4;
    const float bottom = c.minY() + c.size.height / 4;
    // A mirrored sprite swaps left and right.
    EXPECT_EQ(pixelAt(frame, left, top), shot.flipped ? kGreen : kRed) << "top-left";
    EXPECT_EQ(pixelAt(frame, right, top), shot.flipped ? kRed : kGreen) << "top-right";
    EXPECT_EQ(pixelAt(frame, left, bottom), shot.flipped ? kYellow : kBlue) << "bottom-left";
    EXPECT_EQ(pixelAt(frame, right, bottom), shot.flipped ? kBlue : kYellow) << "bottom-right";
    EXPECT_EQ(pixelAt(frame, c.maxX() + 5, c.midY()), background) << "nothing right of the picture";
    EXPECT_EQ(pixelAt(frame, c.midX(), c.minY() - 5), background) << "nothing below the picture";
    if (shot.hasEmptyCorner) {
        EXPECT_EQ(pixelAt(frame, 250, 160), background) << "the trimmed-away corner";
    }
}

// The untrimmed 8x6 frames fill the 80x60 box around (200, 200). The trimmed frame's
// original is 12x10 (a 120x100 box from (140, 150)); its 8x6 content sat at the top-left.
INSTANTIATE_TEST_SUITE_P(
    Frames, SheetFrameDrawTest,
    ::testing::Values(FrameShot{"rotated.plist", "plain.png", Rect(160, 170, 80, 60), false},
                      FrameShot{"rotated.plist", "turned.png", Rect(160, 170, 80, 60), false},
                      FrameShot{"trimmed.plist", "trim.png", Rect(140, 190, 80, 60), true},
                      FrameShot{"trimmed.plist", "trim-alias.png", Rect(140, 190, 80, 60), true},
                      FrameShot{"rotated.plist", "plain.png", Rect(160, 170, 80, 60), false, true},
                      FrameShot{"rotated.plist", "turned.png", Rect(160, 170, 80, 60), false,
                                true}),
    [](const auto& info) {
        std::string name = info.param.frame;
        name = name.substr(0, name.find('.'));
        for (char& ch : name)
            if (ch == '-') ch = '_';
        return name + (info.param.flipped ? "_flipped" : "");
    });

}  // namespace
}  // namespace engine::testing

// The plan that lets a software renderer copy or leave out most of a sheet frame: whatever
// it cuts, the pieces must show every visible pixel exactly once, and a piece marked opaque
// must hold no pixel that lets the background through.
#include <gtest/gtest.h>

#include <vector>

#include "SpriteLikePicture.h"
#include "engine/render/CopyPlan.h"

namespace engine::testing {
namespace {

// Checks CopyPlan by laying its pieces back over the picture. One helper counts how many pieces
// hold each pixel and compares the counts with the pixel's alpha, for several frames of two
// made-up sprites. Two more tests ask whether the plan is worth having and how a plan with nothing
// to draw differs from having no plan. Frames and pieces are both given in the picture's
// coordinates, not relative to each other.
struct Frame {
    int left, top, width, height;
};

// Counts, per pixel of the picture, how many pieces hold it, and checks each piece's claim.
void expectSoundPlan(const Image& image, const Frame& frame) {
    const CopyPlan plan =
        CopyPlan::make(OpacityMask(image), frame.left, frame.top, frame.width, frame.height);
    ASSERT_TRUE(plan.isFor(frame.left, frame.top, frame.width, frame.height));
    // Sized for the whole picture, so a pixel's index is y * image.width + x whatever the frame.
    // Frame{5, 7, 60, 40} may touch columns 5 to 64 and rows 7 to 46.
    std::vector<int> held(static_cast<size_t>(image.width) * image.height, 0);
    for (const CopyPlan::Piece& p : plan.pieces()) {
        ASSERT_TRUE(p.width > 0 && p.height > 0);
        // Has to come before the counting: a piece inside the frame also keeps the index into held
        // within range.
        ASSERT_TRUE(p.x >= frame.left && p.y >= frame.top &&
                    p.x + p.width <= frame.left + frame.width &&
                    p.y + p.height <= frame.top + frame.height)
            << "a piece at " << p.x << "," << p.y << " reaches out of the frame";
        for (int y = p.y; y < p.y + p.height; ++y)
            for (int x = p.x; x < p.x + p.width; ++x) {
                ++held[static_cast<size_t>(y) * image.width + x];
                if (p.opaque) {
                    ASSERT_EQ(alphaOf(image, x, y), 255)
                        << "an opaque piece holds " << x << "," << y;
                }
            }
    }
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const bool inFrame = x >= frame.left && x < frame.left + frame.width &&
                                 y >= frame.top && y < frame.top + frame.height;
            const int count = held[static_cast<size_t>(y) * image.width + x];
            if (inFrame && alphaOf(image, x, y) != 0) {
                ASSERT_EQ(count, 1) << "the visible pixel " << x << "," << y;
            } else {
                // Inside the frame a fully transparent pixel may be drawn once or left out, but
                // not drawn twice. Outside it no piece may reach.
                ASSERT_LE(count, inFrame ? 1 : 0) << "the pixel " << x << "," << y;
            }
        }
}

TEST(CopyPlanTest, PiecesShowEveryVisiblePixelOnceAndOpaqueOnesHoldOnlyOpaquePixels) {
    const Image sprite = spriteLikePicture(90, 60);
    const Image tall = spriteLikePicture(40, 300);  // taller than the longest band
    // The whole picture, a frame away from every edge, then one column and one row, where a piece
    // has no room to shrink in one direction.
    for (const Frame& frame :
         {Frame{0, 0, 90, 60}, Frame{5, 7, 60, 40}, Frame{0, 0, 1, 60}, Frame{30, 20, 60, 1}})
        expectSoundPlan(sprite, frame);
    expectSoundPlan(tall, Frame{0, 0, 40, 300});
}

TEST(CopyPlanTest, AnOpaqueBodyIsCopiedAndTransparentMarginsAreLeftOut) {
    const Image sprite = spriteLikePicture(200, 80);
    const CopyPlan plan = CopyPlan::make(OpacityMask(sprite), 0, 0, 200, 80);
    long copied = 0;
    long blended = 0;
    for (const CopyPlan::Piece& p : plan.pieces())
        (p.opaque ? copied : blended) += long{p.width} * p.height;
    long opaque = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 200; ++x) opaque += alphaOf(sprite, x, y) == 255;
    // The bound is 60 percent, multiplied before dividing to keep the integers exact: with 10000
    // opaque pixels, more than 6000 must be copied.
    EXPECT_GT(copied, opaque * 6 / 10)
        << "most of the opaque body goes unblended: " << copied << " of " << opaque;
    // That is fewer than 15400 of the 16000 pixels, so more than three full rows' worth must be
    // left out.
    EXPECT_LT(copied + blended, 200 * 80 - 3 * 200) << "the transparent rows on top are not drawn";
    EXPECT_LT(plan.pieces().size(), 60u) << "each piece costs a call of its own";
}

TEST(CopyPlanTest, AWhollyTransparentFrameHasNothingToDrawAndAnUnknownPictureNoPlan) {
    Image clear{16, 8, std::vector<uint8_t>(16 * 8 * 4, 0), "clear.png"};
    const CopyPlan nothing = CopyPlan::make(OpacityMask(clear), 0, 0, 16, 8);
    EXPECT_TRUE(nothing.isKnown());
    // Known but empty means draw nothing, while an unknown plan means draw the frame whole. Mixing
    // them up would make pictures vanish.
    EXPECT_TRUE(nothing.pieces().empty());
    EXPECT_FALSE(CopyPlan::make(OpacityMask(), 0, 0, 16, 8).isKnown()) << "no mask: draw it whole";
    // The frame runs from column 8 to 24 in a picture 16 wide.
    EXPECT_FALSE(CopyPlan::make(OpacityMask(clear), 8, 0, 16, 8).isKnown())
        << "a frame out of the picture";
}

}  // namespace
}  // namespace engine::testing

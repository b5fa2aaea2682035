// Which parts of a picture hide what lies behind them: the mask that lets sheet frames be
// copied without blending must never call a rectangle with one translucent pixel opaque.
#include <gtest/gtest.h>

#include "render/OpacityMask.h"

namespace engine::testing {
namespace {

// 130 pixels wide (three words a row, the last one partly used), 4 rows, all opaque but
// for one translucent pixel at (x, y).
Image pictureWithHoleAt(int x, int y) {
    Image image{130, 4, std::vector<uint8_t>(130 * 4 * 4, 255), "test"};
    image.rgba[(static_cast<size_t>(y) * 130 + x) * 4 + 3] = 254;
    return image;
}

TEST(OpacityMaskTest, ARectangleIsOpaqueOnlyWhenEveryPixelInItIs) {
    const OpacityMask mask(pictureWithHoleAt(64, 2));
    const struct {
        Rect rect;
        bool opaque;
    } cases[] = {
        {{0, 0, 130, 2}, true},    // the rows above the hole, across every word
        {{0, 0, 64, 4}, true},     // left of it, up to the word's edge
        {{65, 0, 65, 4}, true},    // right of it, to the picture's edge
        {{64, 2, 1, 1}, false},    // the hole itself
        {{0, 0, 130, 4}, false},   // the whole picture
        {{63, 1, 2, 2}, false},    // a little box around it
        {{0, 0, 131, 1}, false},   // reaching out of the picture
        {{-1, 0, 10, 1}, false},
        {{10, 1, 0, 1}, false},    // empty
    };
    for (const auto& c : cases)
        EXPECT_EQ(mask.isOpaque(c.rect), c.opaque)
            << c.rect.origin.x << "," << c.rect.origin.y << " " << c.rect.size.width << "x" << c.rect.size.height;
    EXPECT_FALSE(OpacityMask().isOpaque({0, 0, 1, 1})) << "a texture without a mask is never opaque";
    EXPECT_TRUE(OpacityMask::solid(130, 4).isOpaque({0, 0, 130, 4}));
}

}  // namespace
}  // namespace engine::testing

// Which parts of a picture hide what lies behind them: the mask that lets sheet frames be
// copied without blending must never call a rectangle with one translucent pixel opaque.
#include <gtest/gtest.h>

#include "engine/render/OpacityMask.h"

namespace engine::testing {
namespace {

// 130 pixels wide (three words a row, the last one partly used), 4 rows, all opaque but
// for one translucent pixel at (x, y).
Image pictureWithHoleAt(int x, int y) {
    Image image{130, 4, std::vector<uint8_t>(130 * 4 * 4, 255), "test"};
    image.rgba[(static_cast<size_t>(y) * 130 + x) * 4 + 3] = 254;
    return image;
}

// A mask made from the whole picture, one marked row by row as a decoder does and one from
// the alpha bytes of a 4-byte pixel format all agree with each pixel's own alpha, whatever
// the width (whole 64-pixel words, a word and a bit, less than one) and the alpha (0, 255,
// and the values next to them, where a comparison that is off by one would show).
TEST(OpacityMaskTest, EveryWayOfMakingItAgreesWithEachPixel) {
    const uint8_t alphas[] = {0, 1, 254, 255, 128, 255, 255, 0, 0, 7};
    for (int width : {1, 7, 63, 64, 65, 128, 130, 200}) {
        const int height = 3;
        Image image{width, height,
                    std::vector<uint8_t>(static_cast<size_t>(width) * height * 4, 90), "test"};
        for (int i = 0; i < width * height; ++i)
            image.rgba[static_cast<size_t>(i) * 4 + 3] = alphas[(i * 7 + i / 5) % 10];
        OpacityMask byRows = OpacityMask::forRows(width, height);
        for (int y = 0; y < height; ++y)
            byRows.markRow(y, &image.rgba[static_cast<size_t>(y) * width * 4]);
        const OpacityMask masks[] = {
            OpacityMask(image), byRows,
            OpacityMask::fromAlpha(width, height, image.rgba.data() + 3, 4, width * 4)};
        for (const OpacityMask& mask : masks)
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    const uint8_t a = image.rgba[(static_cast<size_t>(y) * width + x) * 4 + 3];
                    const Rect pixel(static_cast<float>(x), static_cast<float>(y), 1, 1);
                    ASSERT_EQ(mask.isOpaque(pixel), a == 255)
                        << width << " wide, pixel " << x << "," << y;
                    ASSERT_EQ(mask.shownSpan(y, x, x + 1).empty(), a == 0)
                        << width << " wide, pixel " << x << "," << y;
                }
    }
}

TEST(OpacityMaskTest, ARectangleIsOpaqueOnlyWhenEveryPixelInItIs) {
    const OpacityMask mask(pictureWithHoleAt(64, 2));
    const struct {
        Rect rect;
        bool opaque;
    } cases[] = {
        {{0, 0, 130, 2}, true},   // the rows above the hole, across every word
        {{0, 0, 64, 4}, true},    // left of it, up to the word's edge
        {{65, 0, 65, 4}, true},   // right of it, to the picture's edge
        {{64, 2, 1, 1}, false},   // the hole itself
        {{0, 0, 130, 4}, false},  // the whole picture
        {{63, 1, 2, 2}, false},   // a little box around it
        {{0, 0, 131, 1}, false},  // reaching out of the picture
        {{-1, 0, 10, 1}, false}, {{10, 1, 0, 1}, false},  // empty
    };
    for (const auto& c : cases)
        EXPECT_EQ(mask.isOpaque(c.rect), c.opaque)
            << c.rect.origin.x << "," << c.rect.origin.y << " " << c.rect.size.width << "x"
            << c.rect.size.height;
    EXPECT_FALSE(OpacityMask().isOpaque({0, 0, 1, 1}))
        << "a texture without a mask is never opaque";
    EXPECT_TRUE(OpacityMask::solid(130, 4).isOpaque({0, 0, 130, 4}));
}

}  // namespace
}  // namespace engine::testing

// The game's icon is one picture at every size: square, rounded off at the corners, and the
// same shapes in the same places whether drawn for a menu's 48 pixels or a launcher's 256.
#include <gtest/gtest.h>

#include <cstdlib>

#include "desktop/AppIcon.h"

namespace desktop {
namespace {

int alphaAt(const engine::Image& icon, int x, int y) {
    return icon
        .rgba[(static_cast<size_t>(y) * static_cast<size_t>(icon.width) + static_cast<size_t>(x)) *
                  4 +
              3];
}

// The mean of one channel over the square [x0, x1) x [y0, y1) given as shares of the side.
double meanOf(const engine::Image& icon, int channel, double x0, double y0, double x1, double y1) {
    const int side = icon.width;
    double sum = 0;
    int count = 0;
    for (int y = static_cast<int>(y0 * side); y < static_cast<int>(y1 * side); ++y) {
        for (int x = static_cast<int>(x0 * side); x < static_cast<int>(x1 * side); ++x) {
            sum += icon.rgba[(static_cast<size_t>(y) * static_cast<size_t>(side) +
                              static_cast<size_t>(x)) *
                                 4 +
                             static_cast<size_t>(channel)];
            ++count;
        }
    }
    return count ? sum / count : 0;
}

TEST(AppIconTest, EverySizeIsASquareWithRoundedCornersAndAnOpaqueFace) {
    for (int size : {16, 48, 128, 256}) {
        const engine::Image icon = AppIcon::paint(size);
        ASSERT_EQ(icon.width, size);
        ASSERT_EQ(icon.height, size);
        ASSERT_EQ(icon.rgba.size(), static_cast<size_t>(size) * size * 4);
        // Rounded off: at most the faint edge of the curve reaches the corner pixel.
        EXPECT_LT(alphaAt(icon, 0, 0), 16) << size;
        EXPECT_LT(alphaAt(icon, size - 1, size - 1), 16) << size;
        EXPECT_EQ(alphaAt(icon, size / 2, size / 2), 255) << size;
        EXPECT_EQ(alphaAt(icon, size / 2, 0), 255) << size << ": the top edge's middle";
    }
}

// Regions in shares of the side: the V's arms, the three cards and the sky between the arms.
TEST(AppIconTest, TheSmallIconShowsTheLargeOnesShapesInTheirPlaces) {
    const engine::Image small = AppIcon::paint(48);
    const engine::Image large = AppIcon::paint(256);
    struct Region {
        const char* name;
        double x0, y0, x1, y1;
    };
    const Region regions[] = {{"yellow card", 0.19, 0.65, 0.29, 0.75},
                              {"green card", 0.45, 0.65, 0.55, 0.75},
                              {"red card", 0.71, 0.65, 0.81, 0.75},
                              {"left arm of the V", 0.30, 0.20, 0.36, 0.26},
                              {"sky inside the V", 0.46, 0.10, 0.54, 0.18}};
    for (const Region& r : regions) {
        for (int channel = 0; channel < 3; ++channel) {
            const double a = meanOf(small, channel, r.x0, r.y0, r.x1, r.y1);
            const double b = meanOf(large, channel, r.x0, r.y0, r.x1, r.y1);
            EXPECT_NEAR(a, b, 24) << r.name << ", channel " << channel;
        }
    }
    // The cards keep their colours apart at the small size, where a menu shows them.
    EXPECT_GT(meanOf(small, 0, 0.71, 0.65, 0.81, 0.75), 180) << "red card's red";
    EXPECT_LT(meanOf(small, 1, 0.71, 0.65, 0.81, 0.75), 100) << "red card's green";
    EXPECT_GT(meanOf(small, 1, 0.45, 0.65, 0.55, 0.75), 170) << "green card's green";
}

}  // namespace
}  // namespace desktop

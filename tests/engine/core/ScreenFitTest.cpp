// The fit of the design picture to a window or screen of any shape: where the picture lies,
// and that a point of the output maps back to the design point drawn there, bars included.
#include <gtest/gtest.h>

#include "render/ScreenFit.h"

namespace engine::testing {
namespace {

const Size kDesign{1136, 640};

struct FitCase {
    const char* name;
    FitMode mode;
    Size output;
    Rect viewport;  // x, y from the output's top-left, in pixels
};

TEST(ScreenFitTest, PlacesThePictureAndMapsOutputPointsBackToWhatIsDrawnThere) {
    const FitCase cases[] = {
        {"same shape, larger", FitMode::KeepShape, {2272, 1280}, {0, 0, 2272, 1280}},
        {"square window: bars above and below", FitMode::KeepShape, {700, 700}, {0, 153, 700, 394}},
        {"tall phone held upright: bars above and below",
         FitMode::KeepShape,
         {1080, 2400},
         {0, 896, 1080, 608}},
        {"wide screen: bars left and right",
         FitMode::KeepShape,
         {2400, 1080},
         {241, 0, 1917, 1080}},
        {"exact fit stretches to a square", FitMode::ExactFit, {700, 700}, {0, 0, 700, 700}},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ScreenFit fit(c.mode, kDesign, c.output);
        EXPECT_EQ(fit.viewport(), c.viewport);
        EXPECT_EQ(fit.fillsOutput(), c.viewport.size == c.output);
        if (c.mode == FitMode::KeepShape) {
            EXPECT_NEAR(fit.scaleX(), fit.scaleY(), 0.005f) << "undistorted";
        }
        // The picture's corners and centre, as a click on the output would give them.
        const Rect& v = c.viewport;
        const Vec2 topLeft = fit.toDesign({v.origin.x, v.origin.y});
        const Vec2 bottomRight =
            fit.toDesign({v.origin.x + v.size.width, v.origin.y + v.size.height});
        const Vec2 centre =
            fit.toDesign({v.origin.x + v.size.width / 2, v.origin.y + v.size.height / 2});
        EXPECT_NEAR(topLeft.x, 0, 0.01f);
        EXPECT_NEAR(topLeft.y, 640, 0.01f);
        EXPECT_NEAR(bottomRight.x, 1136, 0.01f);
        EXPECT_NEAR(bottomRight.y, 0, 0.01f);
        EXPECT_NEAR(centre.x, 568, 0.01f);
        EXPECT_NEAR(centre.y, 320, 0.01f);
    }
}

TEST(ScreenFitTest, APointOnABarLiesOutsideTheDesignRectangle) {
    const ScreenFit fit(FitMode::KeepShape, kDesign, {700, 700});
    EXPECT_GT(fit.toDesign({350, 10}).y, 640) << "the bar above";
    EXPECT_LT(fit.toDesign({350, 690}).y, 0) << "the bar below";
}

}  // namespace
}  // namespace engine::testing

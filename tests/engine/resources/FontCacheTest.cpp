// Fonts: shared per file and size, measured with the font's real metrics, and refused by
// name when the file is missing or is not a font.
#include <gtest/gtest.h>

#include "BackendFixture.h"
#include "cache/FontCache.h"
#include "engine/base/ResourceError.h"

namespace engine::testing {
namespace {

// Exercises a font cache against a real TrueType font. The fixture builds the cache on the
// backend's renderer, SetUp looks for a font path, and the tests ask for fonts by file, size and
// caller name. Sharing is judged by comparing handles, metrics by measured sizes, and refusal by
// the exception thrown. A machine without a font skips every test here, the refusal one included,
// because they share SetUp.
class FontCacheTest : public BackendFixture {
protected:
    void SetUp() override {
        font = testFontPath();
        if (font.empty()) GTEST_SKIP() << "no TrueType font on this machine";
    }

    FontCache fonts{files, backend->renderer()};
    std::string font;
};

TEST_F(FontCacheTest, SharesOneFontPerFileAndSize) {
    RefPtr<Font> small = fonts.get(font, 20, "test");
    EXPECT_EQ(fonts.get(font, 20, "test"), small);
    RefPtr<Font> large = fonts.get(font, 40, "test");
    EXPECT_NE(large, small);
    EXPECT_GT(large->measure("Kill").height, small->measure("Kill").height);
}

TEST_F(FontCacheTest, MeasuresWithTheFontsRealMetrics) {
    RefPtr<Font> f = fonts.get(font, 30, "test");
    const Size one = f->measure("W");
    const Size three = f->measure("WWW");
    EXPECT_GT(one.width, 0);
    // Width has to grow with the text: if one W measures 28, three must exceed 70, which a box of
    // constant width would not.
    EXPECT_GT(three.width, 2.5f * one.width);
    EXPECT_EQ(three.height, one.height);
    EXPECT_GE(one.height, 20.0f) << "a 30-pixel font is about that tall";
    EXPECT_LE(one.height, 60.0f);
    EXPECT_EQ(f->measure("").width, 0);

    // The texture's whole-number size must equal the measured size with its fraction dropped.
    RefPtr<Texture> text = backend->renderer().renderText(*f, "WWW", {255, 255, 255});
    EXPECT_EQ(text->width(), static_cast<int>(three.width));
    EXPECT_EQ(text->height(), static_cast<int>(three.height));
    EXPECT_NE(backend->renderer().renderText(*f, "", {255, 255, 255}), nullptr)
        << "empty text still has a picture";
}

TEST_F(FontCacheTest, AMissingOrBrokenFontIsNamedWithItsCaller) {
    for (const char* file : {"fonts/absent.ttf", "rotated.png"}) {
        try {
            fonts.get(file, 20, "ResultScene");
            ADD_FAILURE() << file << " was accepted as a font";
        } catch (const ResourceError& error) {
            EXPECT_EQ(error.resource(), file);
            EXPECT_NE(std::string(error.what()).find("ResultScene"), std::string::npos)
                << error.what();
        }
    }
}

}  // namespace
}  // namespace engine::testing

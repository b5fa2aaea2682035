// Sheet list files: both formats read into the right frames, and every broken file is
// refused with its name and the line of the fault.
#include <gtest/gtest.h>

#include "BackendFixture.h"
#include "cache/AssetLimits.h"
#include "cache/PlistParser.h"
#include "engine/base/ResourceError.h"

namespace engine::testing {
namespace {

// Feeds sheet lists to the parser, from fixture files or from text written in the test, and
// compares the resulting SheetDef field by field. Fixtures go through one helper that reads the
// file as text and parses it under its own name, so that the name can come back in an error. Each
// faulty list is one parameter of a single test, which expects a ResourceError carrying the file,
// the line and the words that point at the fault.
SheetDef parseFixture(const std::string& name) {
    FileLocator files(fixturesDir(), "");
    return PlistParser::parse(files.readText(name, "PlistParserTest", AssetLimits::kMaxListBytes),
                              name);
}

// Looks a frame up by name, so that a test does not depend on the order of the frames. The
// reference points into the sheet, which must outlive it. An unknown name throws, which ends the
// test as a failure.
const FrameDef& frameNamed(const SheetDef& sheet, const std::string& name) {
    for (const FrameDef& frame : sheet.frames)
        if (frame.name == name) return frame;
    throw std::runtime_error("no frame " + name);
}

TEST(PlistParserTest, ReadsFormatTwoWithARotatedFrame) {
    const SheetDef sheet = parseFixture("rotated.plist");
    EXPECT_EQ(sheet.format, 2);
    EXPECT_EQ(sheet.textureFileName, "rotated.png");
    EXPECT_EQ(sheet.textureSize, Size(16, 16));
    ASSERT_EQ(sheet.frames.size(), 2u);

    const FrameDef& plain = frameNamed(sheet, "plain.png");
    EXPECT_EQ(plain.rect, Rect(0, 0, 8, 6));
    EXPECT_FALSE(plain.rotated);

    const FrameDef& turned = frameNamed(sheet, "turned.png");
    EXPECT_EQ(turned.rect, Rect(10, 0, 8, 6)) << "the rect keeps the upright size";
    EXPECT_TRUE(turned.rotated);
    EXPECT_EQ(turned.originalSize, Size(8, 6));
}

TEST(PlistParserTest, ReadsFormatThreeWithATrimmedFrameAndItsAliases) {
    const SheetDef sheet = parseFixture("trimmed.plist");
    EXPECT_EQ(sheet.format, 3);
    EXPECT_TRUE(sheet.textureFileName.empty());
    // One frame and not two: the alias stays in the frame's own list and does not become a second
    // frame with the same rect.
    ASSERT_EQ(sheet.frames.size(), 1u);
    const FrameDef& trim = sheet.frames[0];
    EXPECT_EQ(trim.name, "trim.png");
    EXPECT_EQ(trim.rect, Rect(0, 0, 8, 6));
    EXPECT_EQ(trim.offset, Vec2(-2, 2));
    EXPECT_EQ(trim.originalSize, Size(12, 10));
    EXPECT_EQ(trim.aliases, std::vector<std::string>{"trim-alias.png"});
}

TEST(PlistParserTest, ToleratesSpacesAndFractionsInsideBraces) {
    const std::string text = R"(<plist><dict>
        <key>frames</key><dict><key>a.png</key><dict>
            <key>frame</key><string>{ {1, 2} , {3.5,4} }</string>
            <key>offset</key><string>{-0.5,0.25}</string>
            <key>sourceSize</key><string>{4,4}</string>
        </dict></dict>
        <key>metadata</key><dict><key>format</key><integer>2</integer></dict>
    </dict></plist>)";
    const SheetDef sheet = PlistParser::parse(text, "inline.plist");
    ASSERT_EQ(sheet.frames.size(), 1u);
    // The fractions in the text have exact float values, so they can be compared without a
    // tolerance.
    EXPECT_EQ(sheet.frames[0].rect, Rect(1, 2, 3.5f, 4));
    EXPECT_EQ(sheet.frames[0].offset, Vec2(-0.5f, 0.25f));
}

struct BrokenList {
    const char* file;
    int line;
    std::vector<std::string> words;  // what the message must name besides file and line
};

// GoogleTest finds this through the parameter's namespace and prints the file name for a failing
// case, where it would otherwise dump the struct's bytes.
void PrintTo(const BrokenList& broken, std::ostream* out) { *out << broken.file; }

class PlistParserFaultTest : public ::testing::TestWithParam<BrokenList> {};

TEST_P(PlistParserFaultTest, NamesTheFileAndTheLine) {
    const BrokenList& broken = GetParam();
    try {
        parseFixture(broken.file);
        FAIL() << broken.file << " was accepted";
    } catch (const ResourceError& error) {
        const std::string message = error.what();
        EXPECT_EQ(error.resource(), broken.file);
        EXPECT_NE(message.find("line " + std::to_string(broken.line) + ":"), std::string::npos)
            << message;
        for (const std::string& word : broken.words)
            EXPECT_NE(message.find(word), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    BrokenLists, PlistParserFaultTest,
    ::testing::Values(BrokenList{"malformed.plist", 9, {"malformed XML"}},
                      BrokenList{"missing_key.plist", 7, {"nokey.png", "'frame'"}},
                      BrokenList{"unknown_format.plist", 9, {"unknown format 1"}},
                      BrokenList{"bad_rect.plist", 9, {"textureRect", "{{0,0},{8}}"}}),
    [](const auto& info) {
        // GoogleTest refuses a dot in a parameter's name, so the extension is cut off:
        // bad_rect.plist becomes bad_rect.
        std::string name = info.param.file;
        return name.substr(0, name.find('.'));
    });

}  // namespace
}  // namespace engine::testing

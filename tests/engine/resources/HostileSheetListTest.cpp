// Sheet lists written to break the engine: numbers that are infinite, not a number, out of
// range or beyond a float, and lists too long or too big. Each is refused with the list,
// the frame and the key named, before a single frame is registered.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cache/AssetLimits.h"
#include "cache/PlistParser.h"
#include "engine/base/ResourceError.h"

namespace engine::testing {
namespace {

// One format 3 frame "hero.png" with every key a test may replace.
std::string sheetList(const std::string& key, const std::string& value) {
    // Writes one key with its value, taking `value` instead of the normal text when the name
    // matches `key`. An empty key matches no name and leaves the list normal. The text for format
    // goes in as it stands, since its element is an integer and not a string, so a replacement for
    // it must bring its own tags, as in "<integer>3x</integer>".
    auto pick = [&](const char* name, const char* normal) {
        const std::string text = name == key ? value : normal;
        return std::string("<key>") + name + "</key>" +
               (std::string(name) == "format" ? text : "<string>" + text + "</string>");
    };
    return "<plist><dict><key>frames</key><dict><key>hero.png</key><dict>\n" +
           pick("textureRect", "{{0,0},{8,6}}") + "\n" + pick("spriteOffset", "{0,0}") + "\n" +
           pick("spriteSourceSize", "{8,6}") + "\n</dict></dict>\n<key>metadata</key><dict>" +
           pick("format", "<integer>3</integer>") + pick("size", "{16,16}") +
           "</dict></dict></plist>";
}

// One bad value for one key of the list. The key must turn up in the error message, and so must
// each of `words`.
struct HostileNumber {
    const char* name;
    const char* key;
    const char* value;
    std::vector<std::string> words;  // besides the list's name
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in place
// of the struct's raw bytes.
void PrintTo(const HostileNumber& c, std::ostream* out) { *out << c.name; }

class HostileSheetListTest : public ::testing::TestWithParam<HostileNumber> {};

// Parses a list with a single key replaced, so the refusal can only come from that value. FAIL
// covers a parse that returns, and an exception of another type is not caught here and fails the
// test as well.
TEST_P(HostileSheetListTest, IsRefusedNamingTheListTheFrameAndTheKey) {
    const HostileNumber& c = GetParam();
    try {
        const SheetDef sheet = PlistParser::parse(sheetList(c.key, c.value), "res/hostile.plist");
        FAIL() << c.key << " = " << c.value << " was accepted as " << sheet.frames.size()
               << " frames";
    } catch (const ResourceError& error) {
        const std::string message = error.what();
        EXPECT_EQ(error.resource(), "res/hostile.plist");
        EXPECT_NE(message.find(c.key), std::string::npos) << message;
        for (const std::string& word : c.words)
            EXPECT_NE(message.find(word), std::string::npos) << message;
    }
}

// The expected words show two kinds of refusal. Text that does not give a usable float is quoted
// as written, such as "1e39", which is past the float maximum of about 3.4e38. A number that was
// read but is out of range comes back as printed from its value, so -1e6 appears as -1e+06 and
// 3e38, which still fits, as 3e+38.
INSTANTIATE_TEST_SUITE_P(
    Numbers, HostileSheetListTest,
    ::testing::Values(
        HostileNumber{"HugeSourceSize", "spriteSourceSize", "{3e38,3e38}", {"hero.png", "3e+38"}},
        HostileNumber{
            "InfiniteSourceSize", "spriteSourceSize", "{inf,inf}", {"hero.png", "\"inf\""}},
        HostileNumber{"NanSourceSize", "spriteSourceSize", "{nan,nan}", {"hero.png", "\"nan\""}},
        HostileNumber{
            "NegativeSourceSize", "spriteSourceSize", "{-500,-500}", {"hero.png", "-500"}},
        HostileNumber{"EmptySourceSize", "spriteSourceSize", "{0,0}", {"hero.png", "outside (0"}},
        HostileNumber{"InfiniteOffset", "spriteOffset", "{inf,0}", {"hero.png", "\"inf\""}},
        HostileNumber{"FarOffset", "spriteOffset", "{0,-1e6}", {"hero.png", "-1e+06"}},
        HostileNumber{"BeyondAFloat", "textureRect", "{{1e39,0},{8,6}}", {"hero.png", "\"1e39\""}},
        HostileNumber{"NegativeRect", "textureRect", "{{-1,0},{8,6}}", {"hero.png", "-1"}},
        HostileNumber{"NotANumber", "textureRect", "{{0,0},{8,six}}", {"hero.png", "\"six\""}},
        HostileNumber{"HexFloat", "spriteOffset", "{0x10,0}", {"hero.png", "\"0x10\""}},
        HostileNumber{"HugeSheetSize", "size", "{1e9,16}", {"the metadata"}},
        HostileNumber{"FormatBeyondInt",
                      "format",
                      "<integer>99999999999</integer>",
                      {"outside the int range"}},
        HostileNumber{
            "FormatNotANumber", "format", "<integer>3x</integer>", {"not an <integer>", "3x"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Guards the cases above against passing because the template itself is refused. The name does not
// clash with the parameterized suite, whose tests are registered under the Numbers/ prefix.
TEST(HostileSheetListTest, ANormalListStillReads) {
    const SheetDef sheet = PlistParser::parse(sheetList("", ""), "res/fine.plist");
    ASSERT_EQ(sheet.frames.size(), 1u);
    EXPECT_EQ(sheet.frames[0].originalSize, Size(8, 6));
}

// Builds a list of `count` small frames with distinct names, f0.png, f1.png and so on, so none can
// replace another and lower the count. The metadata gives a format but no size.
std::string listOfFrames(size_t count) {
    std::string frames;
    for (size_t i = 0; i < count; ++i)
        frames += "<key>f" + std::to_string(i) +
                  ".png</key><dict><key>textureRect</key><string>{{0,0},{1,1}}</"
                  "string><key>spriteOffset</key>"
                  "<string>{0,0}</string><key>spriteSourceSize</key><string>{1,1}</string></dict>";
    return "<plist><dict><key>frames</key><dict>" + frames +
           "</dict><key>metadata</key><dict><key>format</key><integer>3</integer></dict></dict></"
           "plist>";
}

TEST(HostileSheetListTest, TooManyFramesOrTooManyBytesAreRefusedByName) {
    // The limit is inclusive: a list of exactly this many frames is read whole, and one more is
    // refused.
    EXPECT_EQ(PlistParser::parse(listOfFrames(AssetLimits::kMaxFramesPerSheet), "res/full.plist")
                  .frames.size(),
              AssetLimits::kMaxFramesPerSheet);
    try {
        PlistParser::parse(listOfFrames(AssetLimits::kMaxFramesPerSheet + 1), "res/crowd.plist");
        FAIL() << "a list over the frame limit was accepted";
    } catch (const ResourceError& error) {
        EXPECT_EQ(error.resource(), "res/crowd.plist");
        // The number is spelled out here, so a change to kMaxFramesPerSheet needs this text
        // changed too.
        EXPECT_NE(std::string(error.what()).find("more than 4096 frames"), std::string::npos)
            << error.what();
    }
    std::string padded = listOfFrames(1);
    // The spaces alone fill the byte limit, and the list after them goes over it. As the same
    // one-frame list is valid without them, only its length can be the cause of the refusal.
    padded.insert(padded.find("<plist>"), AssetLimits::kMaxListBytes, ' ');
    try {
        PlistParser::parse(padded, "res/padded.plist");
        FAIL() << "a list over the byte limit was accepted";
    } catch (const ResourceError& error) {
        EXPECT_EQ(error.resource(), "res/padded.plist");
        EXPECT_NE(std::string(error.what()).find("bytes, more than"), std::string::npos)
            << error.what();
    }
}

}  // namespace
}  // namespace engine::testing

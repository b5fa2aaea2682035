// UTF-8 to UTF-16 for Java strings: real UTF-8 in, the same text out, and malformed bytes
// turned into replacement characters instead of reaching the JVM.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostcalls/JniString.h"

namespace {

using engine::JniString;

struct Case {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

// jchar and char16_t are distinct types of 16 bits, so the units are copied one by one to allow a
// comparison with u"" literals.
std::u16string asU16(const std::vector<jchar>& v) { return std::u16string(v.begin(), v.end()); }

TEST(JniStringTest, ConvertsUtf8ToUtf16) {
    // The NUL case gives its length, 3, because a plain literal would end at the NUL. U+1F600
    // needs two UTF-16 units, D83D DE00.
    const Case cases[] = {
        {"empty", "", u""},
        {"ascii", "market://search?q=pub:Varnok", u"market://search?q=pub:Varnok"},
        {"two, three and four bytes", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80",
         u"caf\u00e9 \u20ac \U0001F600"},
        {"a NUL inside stays a NUL", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        {"highest code point", "\xf4\x8f\xbf\xbf", u"\U0010FFFF"},
    };
    for (const Case& c : cases) EXPECT_EQ(asU16(JniString::toUtf16(c.utf8)), c.utf16) << c.name;
}

TEST(JniStringTest, ReplacesMalformedBytes) {
    // One U+FFFD stands for each rejected byte, not for each broken sequence: e2 82 at the end
    // gives two, ed a0 80 three. In "\xc3(" the parenthesis survives, because it is valid by
    // itself.
    const Case cases[] = {
        {"lone continuation byte", "a\x80z", u"a\uFFFDz"},
        {"truncated at the end", "a\xe2\x82", u"a\uFFFD\uFFFD"},
        {"lead byte followed by ascii", "\xc3(", u"\uFFFD("},
        {"overlong slash", "\xc0\xaf", u"\uFFFD\uFFFD"},
        {"encoded surrogate", "\xed\xa0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"invalid lead byte", "\xff", u"\uFFFD"},
    };
    for (const Case& c : cases) EXPECT_EQ(asU16(JniString::toUtf16(c.utf8)), c.utf16) << c.name;
}

}  // namespace

// Numbers read and written with a decimal point under any locale, and spelt as the readers
// that came before took them (std::from_chars), so that no list or script reads otherwise.
#include "engine/base/NumberText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>

namespace engine {
namespace {

using Outcome = NumberText::Outcome;
using Format = NumberText::Format;

// One row of the reading table. The value is compared for Read and OutOfRange rows alike, so an
// out-of-range row must state the infinity or signed zero it expects; only NotANumber rows leave
// it unchecked.
struct ReadCase {
    const char* text;
    Format format;
    Outcome outcome;
    float value;  // when read
};

// The machine's own locale with a decimal comma, for the length of one test.
class DecimalCommaLocale {
public:
    // setlocale returns null and changes nothing when the machine lacks the locale, so set_ tells
    // a test whether the decimal comma is really in force.
    DecimalCommaLocale() { set_ = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr; }
    // The locale belongs to the whole process, so it goes back to "C" even when a test leaves
    // early through GTEST_SKIP. A copy would reset it too soon, hence the deleted copying.
    ~DecimalCommaLocale() { std::setlocale(LC_ALL, "C"); }
    DecimalCommaLocale(const DecimalCommaLocale&) = delete;
    DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;
    bool set() const { return set_; }

private:
    bool set_ = false;
};

TEST(NumberTextTest, ReadsWhatFromCharsReadsUnderADecimalComma) {
    DecimalCommaLocale locale;
    if (!locale.set()) GTEST_SKIP() << "no de_DE.UTF-8 locale (scripts/setup tests makes it)";
    // Hex texts carry no 0x prefix: 1p3 is 1 x 2^3 = 8, and -ff.8 is -(255 + 8/16) = -255.5.
    const ReadCase cases[] = {
        {"568.5", Format::General, Outcome::Read, 568.5f},
        {"-0.25", Format::General, Outcome::Read, -0.25f},
        {".5", Format::General, Outcome::Read, 0.5f},
        {"1E3", Format::General, Outcome::Read, 1000.0f},
        {"1e-40", Format::General, Outcome::Read, 1e-40f},  // subnormal, still a float
        {"1p3", Format::Hex, Outcome::Read, 8.0f},
        {"-ff.8", Format::Hex, Outcome::Read, -255.5f},
        {"1e39", Format::General, Outcome::OutOfRange, INFINITY},
        {"-1e-50", Format::General, Outcome::OutOfRange, -0.0f},
        {"568,5", Format::General, Outcome::NotANumber, 0},  // the locale's comma is no point
        {"+1", Format::General, Outcome::NotANumber, 0},
        {" 1", Format::General, Outcome::NotANumber, 0},
        {"0x10", Format::General, Outcome::NotANumber, 0},
        {"0x10", Format::Hex, Outcome::NotANumber, 0},
        {"1.2.3", Format::General, Outcome::NotANumber, 0},
        {"1e", Format::General, Outcome::NotANumber, 0},
        {"-", Format::General, Outcome::NotANumber, 0},
        {"", Format::General, Outcome::NotANumber, 0},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.text);
        const NumberText::FloatRead read = NumberText::readFloat(c.text, c.format);
        EXPECT_EQ(read.outcome, c.outcome);
        if (c.outcome != Outcome::NotANumber) {
            EXPECT_EQ(read.value, c.value);
            // Since -0.0f == 0.0f, the comparison above cannot see a lost minus; the sign bit can,
            // as for -1e-50, which must give -0.
            EXPECT_EQ(std::signbit(read.value), std::signbit(c.value));
        }
    }
    // NaN equals nothing, itself included, so it cannot be a row of the table.
    EXPECT_TRUE(std::isnan(NumberText::readFloat("nan").value));
    EXPECT_TRUE(std::isinf(NumberText::readFloat("-infinity").value));
}

TEST(NumberTextTest, WritesAPointAndEnoughDigitsToReadTheSameFloat) {
    DecimalCommaLocale locale;
    if (!locale.set()) GTEST_SKIP() << "no de_DE.UTF-8 locale (scripts/setup tests makes it)";
    EXPECT_EQ(NumberText::write(568.5, 9), "568.5");
    EXPECT_EQ(NumberText::write(1e21, 9), "1e+21");
    EXPECT_EQ(NumberText::write(-0.0, 9), "-0");
    // Nine significant digits tell any two floats apart, so each value must come back exactly,
    // from the smallest normal float to the largest.
    for (float f : {0.1f, 1.0f / 3.0f, 3.4028235e38f, 1.17549435e-38f, 123456.79f}) {
        const std::string text = NumberText::write(f, 9);
        SCOPED_TRACE(text);
        EXPECT_EQ(NumberText::readFloat(text).value, f);
    }
}

}  // namespace
}  // namespace engine

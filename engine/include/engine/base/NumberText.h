// Floating-point numbers to and from text with a decimal point, whatever locale the machine
// has set: the C library's own reader and writer run in the C locale for the call, so every
// toolchain the game builds with (glibc, the browser build's libc) has them.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class NumberText {
public:
    enum class Outcome { Read, OutOfRange, NotANumber };
    struct FloatRead {
        float value = 0;
        Outcome outcome = Outcome::NotANumber;
    };
    enum class Format { General, Hex };

    // The whole of `text` as one float, spelt as std::from_chars takes it: an optional '-',
    // no '+', no space, no "0x" (Hex reads the digits that follow one); "inf" and "nan" read.
    // OutOfRange: too large (the value is infinite) or too small (the value is a signed 0).
    static FloatRead readFloat(std::string_view text, Format format = Format::General);
    // `digits` significant digits, as "%.*g" writes them in the C locale.
    static std::string write(double value, int digits);
};

}  // namespace engine

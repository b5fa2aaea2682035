// The C library's strtof and snprintf under the C locale, switched for this thread alone
// (uselocale), so another thread's numbers and the program's own locale stay as they were.
#include "engine/base/NumberText.h"

#include <locale.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

// The C locale on this thread for as long as it lives. glibc and musl both hand back their
// built-in C locale for "C", so this allocates nothing.
class CLocaleHere {
public:
    CLocaleHere() : locale_(newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0))) {
        if (locale_) previous_ = uselocale(locale_);
    }
    ~CLocaleHere() {
        if (!locale_) return;
        uselocale(previous_);
        freelocale(locale_);
    }
    CLocaleHere(const CLocaleHere&) = delete;
    CLocaleHere& operator=(const CLocaleHere&) = delete;

private:
    locale_t locale_;
    locale_t previous_ = static_cast<locale_t>(0);
};

bool isDigit(char c, NumberText::Format format) {
    if (c >= '0' && c <= '9') return true;
    return format == NumberText::Format::Hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'));
}

// What std::from_chars refuses and strtof would take: a sign of '+', leading space, a "0x"
// in general format (from_chars reads its "0" and stops), a second sign after hex's "0x".
bool spelledAsFromChars(std::string_view text, NumberText::Format format) {
    if (text.empty()) return false;
    std::string_view rest = text.front() == '-' ? text.substr(1) : text;
    if (rest.empty()) return false;
    const char first = rest.front();
    if (first == '.') return rest.size() > 1 && isDigit(rest[1], format);
    if (isDigit(first, format)) {
        if (format == NumberText::Format::General && rest.size() > 1 && first == '0' &&
            (rest[1] == 'x' || rest[1] == 'X'))
            return false;
        return true;
    }
    // "inf", "infinity", "nan", "nan(...)", in either case.
    return first == 'i' || first == 'I' || first == 'n' || first == 'N';
}

}  // namespace

NumberText::FloatRead NumberText::readFloat(std::string_view text, Format format) {
    FloatRead read;
    if (!spelledAsFromChars(text, format)) return read;
    std::string spelt(text);
    const bool negative = spelt.front() == '-';
    const char lead = spelt[negative ? 1 : 0];
    const bool word = lead == 'i' || lead == 'I' || lead == 'n' || lead == 'N';
    if (format == Format::Hex && !word) spelt.insert(negative ? 1 : 0, "0x");
    CLocaleHere cLocale;
    char* end = nullptr;
    errno = 0;
    const float value = std::strtof(spelt.c_str(), &end);
    if (end != spelt.c_str() + spelt.size()) return read;
    read.value = value;
    read.outcome = Outcome::Read;
    // strtof says ERANGE for a subnormal result as well; from_chars reads that, and only a
    // value that fits in no float is out of range.
    if (errno == ERANGE && (value == 0 || std::isinf(value))) read.outcome = Outcome::OutOfRange;
    return read;
}

std::string NumberText::write(double value, int digits) {
    char text[64];
    CLocaleHere cLocale;
    const int length = std::snprintf(text, sizeof text, "%.*g", digits, value);
    return length > 0 ? std::string(text, static_cast<size_t>(length)) : std::string();
}

}  // namespace engine

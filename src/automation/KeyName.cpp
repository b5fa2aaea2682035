// Key names both ways.
#include "automation/KeyName.h"

#include <cctype>

namespace automation {

// Converts between keys and script names; the four spelled-out names stand in both methods, so a
// new one must be added to each.
std::string KeyName::of(engine::Key key) {
    switch (key) {
    case engine::Key::Back: return "Escape";
    case engine::Key::Space: return "Space";
    case engine::Key::Enter: return "Enter";
    case engine::Key::Backspace: return "Backspace";
    default: break;
    }
    const int k = static_cast<int>(key);
    if (k >= static_cast<int>(engine::Key::Digit0) && k <= static_cast<int>(engine::Key::Digit9))
        return std::string(1, static_cast<char>('0' + (k - static_cast<int>(engine::Key::Digit0))));
    // Whatever is left is taken for a letter, counted from A: the key two past A gives "C".
    return std::string(1, static_cast<char>('A' + (k - static_cast<int>(engine::Key::A))));
}

std::optional<engine::Key> KeyName::parse(const std::string& name) {
    std::string lower;
    // tolower is undefined for a negative char, hence the unsigned cast.
    for (const char c : name)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "escape" || lower == "back") return engine::Key::Back;
    if (lower == "space") return engine::Key::Space;
    if (lower == "enter") return engine::Key::Enter;
    if (lower == "backspace") return engine::Key::Backspace;
    engine::Key key;
    // The size test comes first, so an empty name never reaches lower[0].
    if (lower.size() == 1 && engine::keyForCharacter(lower[0], key)) return key;
    return std::nullopt;
}

}  // namespace automation

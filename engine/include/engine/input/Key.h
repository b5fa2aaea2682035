// A key the player pressed, as the engine sees it: the few keys the game can act on, with
// the host's own names (a keyboard's Escape, a phone's back button) folded into one.
#pragma once

namespace engine {

enum class Key {
    Back,  // Escape on a keyboard, the back button on a phone
    Space,
    Enter,
    Backspace,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
};

// 'a'..'z' (either case) and '0'..'9' to their keys; false for anything else.
inline bool keyForCharacter(char c, Key& key) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c >= 'a' && c <= 'z') {
        key = static_cast<Key>(static_cast<int>(Key::A) + (c - 'a'));
        return true;
    }
    if (c >= '0' && c <= '9') {
        key = static_cast<Key>(static_cast<int>(Key::Digit0) + (c - '0'));
        return true;
    }
    return false;
}

}  // namespace engine

#pragma once
#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

// A keyboard key. Front ends map their own key codes to these; input logs write them by name.
enum class Key {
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
    Space,
    Enter,
    Escape,
    Tab,
    Backspace,
    Delete,
    Insert,
    Home,
    End,
    PageUp,
    PageDown,
    Left,
    Right,
    Up,
    Down,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    Minus,
    Equals,
    Comma,
    Period,
    Slash,
    Semicolon,
    Apostrophe,
    LeftBracket,
    RightBracket,
    Backslash,
    Grave,
};

// Grave must stay the last key.
inline constexpr size_t kKeyCount = static_cast<size_t>(Key::Grave) + 1;

// "V", "7", "Space", "Left", "F5", "LeftShift", ...
std::string_view keyName(Key key);
// The key with that name, ignoring case ("v" and "V" are Key::V); none for an unknown name.
std::optional<Key> keyFromName(std::string_view name);

}  // namespace engine

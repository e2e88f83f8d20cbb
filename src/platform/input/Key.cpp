/*
 * Translates between Key values and their text names through one table indexed by the enum's
 * numeric value. Both directions read that table, so a key's name always parses back to the same
 * key, provided the table keeps the enum's order.
 */
#include "platform/input/Key.h"

#include <array>

namespace engine {

namespace {

// Indexed by Key; the order follows the enumeration.
constexpr std::array<std::string_view, kKeyCount> kKeyNames = {
    "A",
    "B",
    "C",
    "D",
    "E",
    "F",
    "G",
    "H",
    "I",
    "J",
    "K",
    "L",
    "M",
    "N",
    "O",
    "P",
    "Q",
    "R",
    "S",
    "T",
    "U",
    "V",
    "W",
    "X",
    "Y",
    "Z",
    "0",
    "1",
    "2",
    "3",
    "4",
    "5",
    "6",
    "7",
    "8",
    "9",
    "Space",
    "Enter",
    "Escape",
    "Tab",
    "Backspace",
    "Delete",
    "Insert",
    "Home",
    "End",
    "PageUp",
    "PageDown",
    "Left",
    "Right",
    "Up",
    "Down",
    "F1",
    "F2",
    "F3",
    "F4",
    "F5",
    "F6",
    "F7",
    "F8",
    "F9",
    "F10",
    "F11",
    "F12",
    "LeftShift",
    "RightShift",
    "LeftControl",
    "RightControl",
    "LeftAlt",
    "RightAlt",
    "Minus",
    "Equals",
    "Comma",
    "Period",
    "Slash",
    "Semicolon",
    "Apostrophe",
    "LeftBracket",
    "RightBracket",
    "Backslash",
    "Grave",
};

// Folds ASCII letters only, so the result does not depend on the locale.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

std::string_view keyName(Key key) {
    const auto index = static_cast<size_t>(key);
    // A value outside the enum, including a negative one that wraps to a huge index, gives an
    // empty view.
    return index < kKeyCount ? kKeyNames[index] : std::string_view();
}

std::optional<Key> keyFromName(std::string_view name) {
    for (size_t i = 0; i < kKeyCount; ++i) {
        // The digit keys match "0" to "9"; "Digit0" is unknown, as is an empty name.
        if (sameIgnoringCase(kKeyNames[i], name)) return static_cast<Key>(i);
    }
    return std::nullopt;
}

}  // namespace engine

#pragma once
#include <optional>
#include <string_view>
#include <utility>

#include "platform/input/Key.h"

// The engine key for a browser keyboard event's `code` (the key's place on the keyboard: "KeyV",
// "Digit3", "ArrowLeft", "ShiftLeft"), so a layout that puts another letter there still gives the
// same key; none for keys the game does not know. Plain code, so it is tested natively.
inline std::optional<engine::Key> keyFromDomCode(std::string_view code) {
    using engine::Key;
    if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z')
        return static_cast<Key>(static_cast<int>(Key::A) + (code[3] - 'A'));
    if (code.size() == 6 && code.starts_with("Digit") && code[5] >= '0' && code[5] <= '9')
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (code[5] - '0'));
    if ((code.size() == 2 || code.size() == 3) && code[0] == 'F') {
        int n = 0;
        for (char c : code.substr(1)) n = c >= '0' && c <= '9' ? n * 10 + (c - '0') : 99;
        if (n >= 1 && n <= 12) return static_cast<Key>(static_cast<int>(Key::F1) + n - 1);
        return std::nullopt;
    }
    static constexpr std::pair<std::string_view, Key> kOthers[] = {
        {"Space", Key::Space},
        {"Enter", Key::Enter},
        {"NumpadEnter", Key::Enter},
        {"Escape", Key::Escape},
        {"Tab", Key::Tab},
        {"Backspace", Key::Backspace},
        {"Delete", Key::Delete},
        {"Insert", Key::Insert},
        {"Home", Key::Home},
        {"End", Key::End},
        {"PageUp", Key::PageUp},
        {"PageDown", Key::PageDown},
        {"ArrowLeft", Key::Left},
        {"ArrowRight", Key::Right},
        {"ArrowUp", Key::Up},
        {"ArrowDown", Key::Down},
        {"ShiftLeft", Key::LeftShift},
        {"ShiftRight", Key::RightShift},
        {"ControlLeft", Key::LeftControl},
        {"ControlRight", Key::RightControl},
        {"AltLeft", Key::LeftAlt},
        {"AltRight", Key::RightAlt},
        {"Minus", Key::Minus},
        {"Equal", Key::Equals},
        {"Comma", Key::Comma},
        {"Period", Key::Period},
        {"Slash", Key::Slash},
        {"Semicolon", Key::Semicolon},
        {"Quote", Key::Apostrophe},
        {"BracketLeft", Key::LeftBracket},
        {"BracketRight", Key::RightBracket},
        {"Backslash", Key::Backslash},
        {"Backquote", Key::Grave},
    };
    for (auto [name, key] : kOthers) {
        if (name == code) return key;
    }
    return std::nullopt;
}

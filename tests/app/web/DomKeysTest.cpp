// Browser key codes to the engine's keys (the developer keys work in a desktop browser).
#include "app/web/DomKeys.h"

#include <gtest/gtest.h>

namespace {

using engine::Key;

// Codes must match whole and in exact case: "Keya", "KeyAB" and a bare "Digit" give no key, and
// the function keys run from F1 to F12.
TEST(DomKeys, EachKeysCodeGivesItsEngineKey) {
    // An empty optional marks a code that has no engine key; NumpadEnter shares Enter with the
    // main keyboard.
    const struct {
        const char* code;
        std::optional<Key> key;
    } cases[] = {
        {"KeyA", Key::A},          {"KeyV", Key::V},
        {"KeyZ", Key::Z},          {"Digit0", Key::Digit0},
        {"Digit9", Key::Digit9},   {"F1", Key::F1},
        {"F12", Key::F12},         {"Space", Key::Space},
        {"ArrowLeft", Key::Left},  {"ShiftRight", Key::RightShift},
        {"Backquote", Key::Grave}, {"NumpadEnter", Key::Enter},
        {"F13", std::nullopt},     {"F0", std::nullopt},
        {"Keya", std::nullopt},    {"KeyAB", std::nullopt},
        {"Digit", std::nullopt},   {"MetaLeft", std::nullopt},
        {"", std::nullopt},        {"Fx", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(keyFromDomCode(c.code), c.key) << c.code;
}

}  // namespace

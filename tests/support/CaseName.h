#pragma once
#include <cctype>
#include <string>
#include <string_view>

namespace pawmend::testing {

// A parameterised case's name made from what it tests ("--level -1" -> "level_minus1", "unknown
// scene" -> "unknown_scene"): letters and digits are kept, every other run of characters becomes
// one '_', and a '-' that starts a number reads "minus". The test list shows it after the test's
// name, as GoogleTest allows only letters, digits and '_' there.
inline std::string caseName(std::string_view text) {
    std::string name;
    bool gap = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool startsNumber = c == '-' && i + 1 < text.size() && std::isdigit(text[i + 1]) &&
                                  (i == 0 || !std::isalnum(static_cast<unsigned char>(text[i - 1])));
        if (std::isalnum(c) || startsNumber) {
            if (gap && !name.empty()) name += '_';
            gap = false;
            name += startsNumber ? std::string("minus") : std::string(1, static_cast<char>(c));
        } else {
            gap = true;
        }
    }
    return name.empty() ? "none" : name;
}

}  // namespace pawmend::testing

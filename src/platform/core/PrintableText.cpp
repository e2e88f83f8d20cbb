#include "platform/core/PrintableText.h"

#include <cstdint>

namespace engine {

namespace {

constexpr char kHex[] = "0123456789abcdef";

void appendByte(std::string& out, unsigned char byte) {
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
}

// The length of the well-formed UTF-8 character at the start of `text` and its code point;
// 0 when the bytes there are not one (a lone continuation byte, an overlong form, a surrogate,
// a code point beyond U+10FFFF, a sequence cut short).
size_t utf8Character(std::string_view text, uint32_t& codePoint) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    size_t length = 0;
    uint32_t minimum = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1Fu;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0Fu;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07u;
        minimum = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        codePoint = (codePoint << 6) | (byte(i) & 0x3Fu);
    }
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return 0;
    return length;
}

// Characters that are well-formed but still steer the terminal or hide text.
bool invisibleControl(uint32_t c) {
    return (c >= 0x80 && c <= 0x9F) || c == 0x2028 || c == 0x2029 || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069) || c == 0x200E || c == 0x200F || c == 0x061C;
}

// The bytes of `text` up to `maxBytes`, not cutting a character; `cut` tells whether any were left.
std::string_view prefix(std::string_view text, size_t maxBytes, bool& cut) {
    cut = text.size() > maxBytes;
    if (!cut) return text;
    size_t end = maxBytes;
    // Back to the start of a UTF-8 character (at most three continuation bytes).
    for (int i = 0; i < 3 && end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80; ++i) --end;
    return text.substr(0, end);
}

}  // namespace

std::string printableText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F) {
            if (c == '\\') out += '\\';
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        switch (c) {
            case '\n':
                out += "\\n";
                ++i;
                continue;
            case '\r':
                out += "\\r";
                ++i;
                continue;
            case '\t':
                out += "\\t";
                ++i;
                continue;
            default:
                break;
        }
        uint32_t codePoint = 0;
        const size_t length = c >= 0x80 ? utf8Character(text.substr(i), codePoint) : 0;
        if (length == 0) {
            appendByte(out, c);
            ++i;
            continue;
        }
        if (invisibleControl(codePoint)) {
            std::string digits;
            for (uint32_t v = codePoint; v != 0 || digits.size() < 4; v >>= 4)
                digits.insert(digits.begin(), kHex[v & 0xF]);
            out += "\\u{" + digits + "}";
        } else {
            out.append(text.substr(i, length));
        }
        i += length;
    }
    return out;
}

std::string quotedText(std::string_view text, size_t maxBytes, char quote) {
    bool cut = false;
    const std::string_view shown = prefix(text, maxBytes, cut);
    return quote + printableText(shown) + (cut ? "..." : "") + quote;
}

}  // namespace engine

/*
 * Builds the fields of one event directly as JSON text. Each adding method calls key, which writes
 * a comma, the quoted name and a colon, and then appends its value to the same string. As every
 * field starts with a comma, the result is only valid after an earlier member of an object.
 */
#include "platform/services/EventLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {

// The length of the longest prefix of `value` of at most `limit` bytes that does not end inside
// a UTF-8 sequence.
size_t cutPoint(std::string_view value, size_t limit) {
    if (value.size() <= limit) return value.size();
    // Steps back while the first byte left out is a continuation byte (10xxxxxx). With a limit of
    // 256 and a two-byte character at 255 and 256, the byte at 256 is one, so the cut moves to 255
    // and drops the whole character.
    size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(value[end]) & 0xC0) == 0x80) --end;
    return end;
}

}  // namespace

void EventLine::appendQuoted(std::string& out, std::string_view value) {
    static constexpr char kHex[] = "0123456789abcdef";
    value = value.substr(0, cutPoint(value, kMaxTextBytes));
    out += '"';
    for (char c : value) {
        // Unsigned, so that UTF-8 bytes from 0x80 up are not negative where char is signed; they
        // would then pass for control characters below 0x20.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (byte < 0x20 || byte == 0x7F) {
                    out += "\\u00";
                    out += kHex[byte >> 4];
                    out += kHex[byte & 0xF];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

void EventLine::key(std::string_view name) {
    fields_ += ',';
    appendQuoted(fields_, name);
    fields_ += ':';
}

EventLine& EventLine::text(std::string_view name, std::string_view value) {
    key(name);
    appendQuoted(fields_, value);
    return *this;
}

EventLine& EventLine::whole(std::string_view name, int64_t value) {
    key(name);
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    fields_.append(buffer, result.ptr);
    return *this;
}

EventLine& EventLine::number(std::string_view name, double value) {
    key(name);
    if (!std::isfinite(value)) {
        fields_ += "null";  // JSON has no infinities
        return *this;
    }
    // Nine significant digits: the payload numbers are floats, and every float reads back exactly.
    char buffer[40];
    const int length = std::snprintf(buffer, sizeof buffer, "%.9g", value);
    // snprintf returns the length it wanted to write, so it is capped at what the buffer holds
    // without the terminator.
    if (length > 0) fields_.append(buffer, static_cast<size_t>(std::min(length, static_cast<int>(sizeof buffer) - 1)));
    return *this;
}

EventLine& EventLine::flag(std::string_view name, bool value) {
    key(name);
    fields_ += value ? "true" : "false";
    return *this;
}

}  // namespace engine

/*
 * Turns a map of integers into checksummed text and back, entirely in memory. Writing emits the
 * header, the entries in map order and then a CRC-32 of all that text. Reading checks the header,
 * the final newline and the checksum before it looks at an entry, and stops at the first problem
 * with only a reason to report. Both directions share the prefix, the digit count and the checksum
 * function, so a change to one side must be matched on the other.
 */
#include "platform/store/StoreFormat.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace engine {

namespace {

constexpr std::string_view kChecksumPrefix = "crc32 ";
constexpr size_t kChecksumDigits = 8;

// Entry n is what eight shift steps make of the byte n, low bit first. For n = 128 the first seven
// steps only shift it down to 1, and the eighth leaves 0xEDB88320.
constexpr std::array<uint32_t, 256> makeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int bit = 0; bit < 8; ++bit) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}
constexpr std::array<uint32_t, 256> kCrcTable = makeCrcTable();

std::string hex8(uint32_t value) {
    // One character more than the digits, for the zero that snprintf appends. Padding keeps the
    // width fixed, so 42 becomes "0000002a".
    char digits[kChecksumDigits + 1];
    std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(value));
    return std::string(digits, kChecksumDigits);
}

// The shortest decimal form only: optional '-', no leading zeros, no "-0".
bool parseCanonicalInt(std::string_view text, int32_t& out) {
    // Eleven characters is the length of "-2147483648", the longest value that fits.
    if (text.empty() || text.size() > 11) return false;
    const bool negative = text.front() == '-';
    const std::string_view digits = negative ? text.substr(1) : text;
    if (digits.empty() || (digits.size() > 1 && digits.front() == '0')) return false;
    if (negative && digits == "0") return false;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
    }
    const char* end = text.data() + text.size();
    // Digits alone do not prove the range: 2147483648 gets this far and is refused by from_chars.
    const auto [ptr, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && ptr == end;
}

StoreReadResult failure(std::string problem) {
    StoreReadResult result;
    result.problem = std::move(problem);
    return result;
}

}  // namespace

// Keeping spaces and newlines out of keys is what lets parseStore split the text at '\n' and each
// line at its first space.
bool isValidStoreKey(std::string_view key) {
    if (key.empty() || key.size() > kMaxStoreKeyLength) return false;
    for (char c : key) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7F) return false;
    }
    return true;
}

uint32_t storeChecksum(std::string_view bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (char c : bytes) crc = kCrcTable[(crc ^ static_cast<unsigned char>(c)) & 0xFFu] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

std::string formatStore(const StoreValues& values) {
    std::string text(kStoreHeader);
    text += '\n';
    for (const auto& [key, value] : values) {
        text += key;
        text += ' ';
        text += std::to_string(value);
        text += '\n';
    }
    // Taken before the checksum line is added, so it covers the header and every entry with their
    // newlines, the same bytes that parseStore calls body.
    const uint32_t checksum = storeChecksum(text);
    text += kChecksumPrefix;
    text += hex8(checksum);
    text += '\n';
    return text;
}

StoreReadResult parseStore(std::string_view text) {
    if (text.empty()) return failure("empty");
    if (text.size() > kMaxStoreTextSize) return failure("too large");

    // The header first, so that a foreign file is named as such rather than as a bad checksum.
    const size_t headerEnd = text.find('\n');
    const std::string_view header = text.substr(0, headerEnd);
    constexpr std::string_view kFormatName = "pawmend-store ";
    if (header.substr(0, kFormatName.size()) != kFormatName) return failure("not a store file");
    if (header != kStoreHeader) return failure("unsupported version");
    // Text without a newline makes headerEnd npos and the header the whole text; it is refused
    // here at the latest, so headerEnd is a real position below.
    if (text.back() != '\n') return failure("truncated");

    // The last line is the checksum of everything before it.
    const std::string_view withoutLastNewline = text.substr(0, text.size() - 1);
    const size_t lastNewline = withoutLastNewline.rfind('\n');
    // A header line alone has no earlier newline and ends here.
    if (lastNewline == std::string_view::npos || lastNewline < headerEnd) return failure("truncated");
    const size_t lastLineStart = lastNewline + 1;
    const std::string_view checksumLine = withoutLastNewline.substr(lastLineStart);
    if (checksumLine.size() != kChecksumPrefix.size() + kChecksumDigits ||
        checksumLine.substr(0, kChecksumPrefix.size()) != kChecksumPrefix) {
        return failure("truncated");
    }
    const std::string_view body = text.substr(0, lastLineStart);
    if (checksumLine.substr(kChecksumPrefix.size()) != hex8(storeChecksum(body))) return failure("bad checksum");

    // Entries between the header and the checksum line.
    StoreReadResult result;
    size_t lineStart = headerEnd + 1;
    // A store without entries has a body of just the header line, so the loop is skipped and the
    // result is ok and empty.
    while (lineStart < body.size()) {
        const size_t lineEnd = body.find('\n', lineStart);  // body ends in '\n', so always found
        const std::string_view line = body.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;

        const size_t space = line.find(' ');
        if (space == std::string_view::npos) return failure("bad entry");
        const std::string_view key = line.substr(0, space);
        int32_t value = 0;
        if (!isValidStoreKey(key)) return failure("bad key");
        if (!parseCanonicalInt(line.substr(space + 1), value)) return failure("bad number");
        // Using >= also refuses a repeated key. The strict order makes the end of the map the
        // right hint for the insertion.
        if (!result.values.empty() && result.values.rbegin()->first >= key) return failure("keys out of order");
        result.values.emplace_hint(result.values.end(), std::string(key), value);
    }
    result.ok = true;
    return result;
}

}  // namespace engine

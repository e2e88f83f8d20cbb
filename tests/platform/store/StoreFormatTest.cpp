/*
 * Checks the text form of the store without touching the disk: a header line with a version, one
 * line per key and value in key order, and a checksum line at the end. Values are formatted and
 * parsed back to show that nothing is lost. Hand-made texts then show that the parser refuses what
 * the formatter would not write, and names the reason.
 */
#include "platform/store/StoreFormat.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

using engine::formatStore;
using engine::parseStore;
using engine::StoreValues;

// A file whose checksum is right, so that the reader's other checks are what refuse it.
std::string withChecksum(const std::string& body) {
    char line[32];
    std::snprintf(line, sizeof line, "crc32 %08x\n", static_cast<unsigned>(engine::storeChecksum(body)));
    return body + line;
}

TEST(StoreFormat, ChecksumIsStandardCrc32) {
    // The well-known check value of CRC-32 for these nine digits, which pins down the exact
    // variant.
    EXPECT_EQ(engine::storeChecksum("123456789"), 0xCBF43926u);
    EXPECT_EQ(engine::storeChecksum(""), 0u);
}

TEST(StoreFormat, WritesHeaderSortedEntriesAndChecksumLine) {
    const StoreValues values{{"CURRENTLEVEL", 7}, {"COLLECTEDCOIN", -12}};
    EXPECT_EQ(formatStore(values), withChecksum("pawmend-store 1\nCOLLECTEDCOIN -12\nCURRENTLEVEL 7\n"));
}

TEST(StoreFormat, ReadsBackWhatItWrites) {
    // Covers no entries, both ends of the 32-bit range, a key of the greatest length, and keys
    // that look like the header or the checksum line.
    const StoreValues cases[] = {
        {},
        {{"CURRENTLEVEL", 0}},
        {{"A", std::numeric_limits<int32_t>::min()}, {"B", std::numeric_limits<int32_t>::max()}, {"C", -1}},
        {{"crc32", 5}, {"pawmend-store", 2}, {std::string(engine::kMaxStoreKeyLength, '~'), 1}},
    };
    for (const StoreValues& values : cases) {
        const engine::StoreReadResult read = parseStore(formatStore(values));
        ASSERT_TRUE(read.ok) << read.problem;
        EXPECT_EQ(read.values, values);
    }
}

TEST(StoreFormat, RefusesAnythingTheWriterWouldNotProduce) {
    struct Case {
        const char* name;
        std::string text;
        const char* problem;
    };
    // The header takes 16 bytes and the first entry 4, so cutting this text at 20 leaves whole
    // lines and only the checksum is missing.
    const std::string good = formatStore({{"A", 1}, {"B", 2}});
    // A row that needs to get past the checksum carries a right one. The numbers 2147483648 and
    // -2147483649 lie one step outside the range, and a duplicate counts as out of order because
    // keys must strictly increase.
    const Case cases[] = {
        {"empty", "", "empty"},
        {"foreign", "{\"CURRENTLEVEL\": 7}\n", "not a store file"},
        {"newer version", withChecksum("pawmend-store 2\nA 1\n"), "unsupported version"},
        {"header only", "pawmend-store 1\n", "truncated"},
        {"no final newline", good.substr(0, good.size() - 1), "truncated"},
        {"cut in the entries", good.substr(0, 20), "truncated"},
        {"checksum changed", good.substr(0, good.size() - 2) + (good[good.size() - 2] == '0' ? "1\n" : "0\n"),
         "bad checksum"},
        {"entry without value", withChecksum("pawmend-store 1\nA\n"), "bad entry"},
        {"empty line", withChecksum("pawmend-store 1\n\n"), "bad entry"},
        {"too big", withChecksum("pawmend-store 1\nA 2147483648\n"), "bad number"},
        {"too small", withChecksum("pawmend-store 1\nA -2147483649\n"), "bad number"},
        {"huge", withChecksum("pawmend-store 1\nA 99999999999999999999\n"), "bad number"},
        {"minus zero", withChecksum("pawmend-store 1\nA -0\n"), "bad number"},
        {"leading zero", withChecksum("pawmend-store 1\nA 07\n"), "bad number"},
        {"plus sign", withChecksum("pawmend-store 1\nA +7\n"), "bad number"},
        {"two spaces", withChecksum("pawmend-store 1\nA  7\n"), "bad number"},
        {"carriage return", withChecksum("pawmend-store 1\nA 7\r\n"), "bad number"},
        {"control byte in key", withChecksum("pawmend-store 1\nA\x01 7\n"), "bad key"},
        {"duplicate key", withChecksum("pawmend-store 1\nA 1\nA 2\n"), "keys out of order"},
        {"unsorted keys", withChecksum("pawmend-store 1\nB 1\nA 2\n"), "keys out of order"},
        {"too large", withChecksum("pawmend-store 1\n" + std::string(engine::kMaxStoreTextSize, '#')), "too large"},
    };
    for (const Case& c : cases) {
        const engine::StoreReadResult read = parseStore(c.text);
        EXPECT_FALSE(read.ok) << c.name;
        EXPECT_EQ(read.problem, c.problem) << c.name;
        // A refused text yields no values at all, not even entries read before the fault was met.
        EXPECT_TRUE(read.values.empty()) << c.name;
    }
}

TEST(StoreFormat, KeysAreOneTo128VisibleAsciiBytes) {
    EXPECT_TRUE(engine::isValidStoreKey("CURRENTLEVEL"));
    EXPECT_TRUE(engine::isValidStoreKey("!~.:/#"));
    EXPECT_TRUE(engine::isValidStoreKey(std::string(128, 'K')));
    // The zero byte needs an explicit length, as the string would otherwise end before it and be a
    // valid key.
    for (const std::string& bad : {std::string(), std::string(129, 'K'), std::string("TWO WORDS"), std::string("TAB\t"),
                                   std::string("LINE\n"), std::string("NUL\0", 4), std::string("\xC3\xA9T\xC3\xA9")}) {
        EXPECT_FALSE(engine::isValidStoreKey(bad)) << bad;
    }
}

}  // namespace

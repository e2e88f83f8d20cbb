#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace engine {

// The text form of the persistent store, read and written in memory so that it can be checked
// (and fuzzed) without files:
//
//     pawmend-store 1
//     COLLECTEDCOIN 12
//     CURRENTLEVEL 7
//     crc32 5d1f0c2a
//
// A header naming the format and its version, one "KEY VALUE" line per entry in ascending byte
// order of the keys, and a last line with the CRC-32 of every byte before it. Every line ends
// with '\n'. Values are decimal 32-bit integers written the shortest way ("-0", "+1" and "007"
// are not accepted). The reader accepts exactly what the writer produces, so any damage or
// foreign file is refused instead of half read.
using StoreValues = std::map<std::string, int32_t, std::less<>>;

inline constexpr std::string_view kStoreHeader = "pawmend-store 1";
inline constexpr size_t kMaxStoreKeyLength = 128;
inline constexpr size_t kMaxStoreTextSize = size_t{1} << 20;

// A key the format can hold: 1 to 128 bytes, each visible ASCII (no space, no control bytes).
// The file store refuses other keys rather than encode them.
bool isValidStoreKey(std::string_view key);

// The standard CRC-32 (IEEE, reflected, as used by zip and PNG).
uint32_t storeChecksum(std::string_view bytes);

std::string formatStore(const StoreValues& values);

struct StoreReadResult {
    bool ok = false;
    StoreValues values;   // the entries when ok
    std::string problem;  // a short reason when not ok, e.g. "bad checksum"
};

StoreReadResult parseStore(std::string_view text);

}  // namespace engine

// Feeds arbitrary bytes to the persistent store's reader as the main file and as the backup, both
// as they come and with a correct checksum line appended (so that the entry parser is reached,
// which a random checksum almost never allows). Whatever the reader accepts must be exactly what
// the writer makes of the values it read: the reader takes only the writer's own form.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/store/StoreFormat.h"

namespace {

void check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "store reader: %s\n", what);
        std::abort();
    }
}

void readOne(std::string_view text) {
    const engine::StoreReadResult read = engine::parseStore(text);
    if (!read.ok) {
        check(!read.problem.empty(), "a refusal without a reason");
        return;
    }
    for (const auto& [key, value] : read.values) check(engine::isValidStoreKey(key), "an accepted key is invalid");
    check(engine::formatStore(read.values) == text, "accepted text differs from what the writer makes");
}

void readWithChecksum(std::string_view body) {
    char line[32];
    std::snprintf(line, sizeof line, "crc32 %08x\n", static_cast<unsigned>(engine::storeChecksum(body)));
    readOne(std::string(body) + line);
}

// The first byte splits the rest into the main file and the backup.
void readBoth(std::string_view main, std::string_view backup) {
    readOne(main);
    readOne(backup);
    readWithChecksum(main);
    readWithChecksum(backup);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (bytes.empty()) {
        readOne(bytes);
        return 0;
    }
    const std::string_view rest = bytes.substr(1);
    const size_t split = rest.size() * static_cast<uint8_t>(bytes[0]) / 255;
    readBoth(rest.substr(0, split), rest.substr(split));
    return 0;
}

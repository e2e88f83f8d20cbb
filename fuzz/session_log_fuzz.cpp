// Feeds arbitrary bytes to the session log's reader (what --replay reads from a file). Whatever it
// accepts must survive a round trip: written out and read again, it is the same log.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "app/session/SessionLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const SessionLogParse read = parseSessionLog(text);
    if (!read.log) {
        if (read.problem.empty()) std::abort();
        return 0;
    }
    const std::string written = formatSessionLog(*read.log);
    const SessionLogParse again = parseSessionLog(written);
    if (!again.log || formatSessionLog(*again.log) != written) {
        std::fprintf(stderr, "session log: accepted text does not survive a round trip: %s\n", again.problem.c_str());
        std::abort();
    }
    return 0;
}

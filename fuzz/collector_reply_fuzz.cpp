// The outbox's reading of a collector's reply: the status, the Retry-After header and the body
// come from the network. Whatever they hold, the reply never takes more events than were sent
// and never asks for a wait beyond an hour.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/services/CollectorReply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    const int status = (data[0] << 8 | data[1]) % 700;
    const size_t sent = static_cast<size_t>(data[2]) + 1;
    const size_t split = data[3] % (size - 3);
    const std::string_view rest(reinterpret_cast<const char*>(data + 4), size - 4);
    const std::string_view retryAfter = rest.substr(0, split);
    const std::string_view body = rest.substr(split);
    const engine::CollectorReply reply = engine::parseCollectorReply(status, retryAfter, body, sent);
    if (reply.accepted > sent) std::abort();
    if (reply.retryAfterSeconds < 0.0 || reply.retryAfterSeconds > engine::kMaxRetryAfterSeconds) std::abort();
    if ((status < 200 || status >= 300) && reply.accepted != 0) std::abort();
    return 0;
}

#pragma once
#include <cstddef>
#include <string_view>

namespace engine {

// What a collector's answer to one batch means for the outbox.
struct CollectorReply {
    // How many of the batch's events, from its first, the collector took (0: none).
    size_t accepted = 0;
    // Seconds to wait at least before the next try (a Retry-After header); 0: the outbox's back-off.
    double retryAfterSeconds = 0.0;
    // The collector refused the batch itself (400 Bad Request, 413 Content Too Large, 422
    // Unprocessable Content): sent again as it is, it would be refused for ever.
    bool malformed = false;
    bool ok() const { return accepted > 0; }
};

inline constexpr double kMaxRetryAfterSeconds = 3600.0;

// Reads a collector's reply to a batch of `sent` events. `status` 0 means no reply (refused,
// timed out, not HTTP). A 2xx reply takes the whole batch, unless its body is a JSON object
// whose "accepted" is a whole number below `sent` (`{"accepted": 3}`): then only that many. Any
// other status takes nothing; "Retry-After" (whole seconds, at most an hour) sets the wait, and 400,
// 413 and 422 say the batch is `malformed`. The other 4xx (401, 403, 404, ...) are about the address
// or the credentials, which every batch shares, and 408 and 429 about timing: they are failures
// like 5xx, to be tried again. A body
// or header that is not of that form is ignored, never trusted: an answer cannot make the outbox
// skip an event it did not send.
CollectorReply parseCollectorReply(int status, std::string_view retryAfter, std::string_view body, size_t sent);

}  // namespace engine

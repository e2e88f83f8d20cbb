/*
 * Turns a collector's HTTP answer into what the outbox may do next: how many events to move past,
 * how long to wait, and whether the batch itself is at fault. The status picks the branch; the
 * body counts only on a 2xx and the header only otherwise. Both must match their form to the last
 * character or they are treated as absent.
 */
#include "platform/services/CollectorReply.h"

#include <charconv>
#include <cstdint>

namespace engine {

namespace {

std::string_view trimmed(std::string_view text) {
    while (!text.empty() &&
           (text.front() == ' ' || text.front() == '\t' || text.front() == '\r' || text.front() == '\n'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

// `{"accepted": N}` and nothing else (spaces aside); none otherwise.
bool acceptedCount(std::string_view body, uint64_t& count) {
    body = trimmed(body);
    static constexpr std::string_view kKey = "\"accepted\"";
    if (body.size() < 2 || body.front() != '{' || body.back() != '}') return false;
    body = trimmed(body.substr(1, body.size() - 2));
    if (!body.starts_with(kKey)) return false;
    body = trimmed(body.substr(kKey.size()));
    if (body.empty() || body.front() != ':') return false;
    body = trimmed(body.substr(1));
    const char* end = body.data() + body.size();
    // Parsing stops at the first character that is no digit, so `3.5` or a second member leaves
    // `stop` short of `end` and the body is refused.
    const auto [stop, error] = std::from_chars(body.data(), end, count);
    return !body.empty() && error == std::errc() && stop == end;
}

}  // namespace

CollectorReply parseCollectorReply(int status, std::string_view retryAfter, std::string_view body, size_t sent) {
    CollectorReply reply;
    if (status >= 200 && status < 300) {
        uint64_t count = 0;
        // With 10 sent, a body saying 3 gives 3, while 10, 12 or an unreadable body gives 10, so
        // the result stays within the batch.
        reply.accepted = acceptedCount(body, count) && count < sent ? static_cast<size_t>(count) : sent;
        return reply;
    }
    reply.malformed = status == 400 || status == 413 || status == 422;
    retryAfter = trimmed(retryAfter);
    uint64_t seconds = 0;
    const char* end = retryAfter.data() + retryAfter.size();
    const auto [stop, error] = std::from_chars(retryAfter.data(), end, seconds);
    // 120 gives 120 s and 7200 is cut to 3600 s; an HTTP date or a number too large for 64 bits
    // leaves 0.
    if (!retryAfter.empty() && error == std::errc() && stop == end)
        reply.retryAfterSeconds =
            seconds > kMaxRetryAfterSeconds ? kMaxRetryAfterSeconds : static_cast<double>(seconds);
    return reply;
}

}  // namespace engine

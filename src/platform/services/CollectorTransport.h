#pragma once
#include <string>

namespace engine {

// What a collector answered to one POSTed batch; status 0 when there was no answer (refused,
// timed out, cut off, not HTTP).
struct CollectorAnswer {
    int status = 0;
    std::string retryAfter;  // the Retry-After header, as sent
    std::string body;        // at most HttpCollector::kMaxReplyBytes of it
};

// Sends a batch of events to the collector. `post` runs on the delivery thread and returns within
// the transport's timeouts; `cancel`, from any thread, makes a post under way return at once.
class CollectorTransport {
public:
    virtual ~CollectorTransport() = default;
    virtual CollectorAnswer post(const std::string& body) = 0;
    virtual void cancel() {}
};

}  // namespace engine

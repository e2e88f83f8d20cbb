#pragma once
#include <atomic>
#include <memory>

#include "platform/services/CollectorTransport.h"
#include "platform/services/CollectorUrl.h"

namespace httplib {
class Client;
}

namespace engine {

// POSTs batches as newline-delimited JSON ("application/x-ndjson") to a collector over plain HTTP,
// with basic authentication when the address carries a user. Every step (connecting, sending,
// waiting for each part of the reply) gives up after `timeoutSeconds`, and the whole exchange,
// from connecting to the reply's last byte, after four times that: a watchdog cuts off a collector
// that keeps each step just under its timeout (one header byte at a time). A reply body beyond
// kMaxReplyBytes ends the reading (no answer). Not in the browser build.
class HttpCollector final : public CollectorTransport {
public:
    static constexpr size_t kMaxReplyBytes = size_t{64} << 10;

    HttpCollector(const CollectorUrl& url, double timeoutSeconds);
    ~HttpCollector() override;

    CollectorAnswer post(const std::string& body) override;
    void cancel() override;

private:
    std::string target_;
    double timeoutSeconds_;
    std::atomic<bool> cancelled_{false};
    std::unique_ptr<httplib::Client> client_;
};

}  // namespace engine

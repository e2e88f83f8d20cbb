#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/CollectorUrl.h"
#include "platform/services/EventDelivery.h"
#include "platform/services/EventSink.h"

namespace engine {

// The browser's event store: each recorded line is kept in the page's storage (localStorage,
// "pawmend.event.<seq>", with "pawmend.install" and the first and last numbers kept), so events
// outlive a closed tab; at most kMaxStored of them. With a collector, `onFrame` sends the oldest
// ones with fetch (one request at a time, never waiting for it), and removes them only once the
// collector took them; failures back off as natively (backoffSeconds, Retry-After), and a page
// that comes back online tries again at once (events written offline go out then). Without a
// collector the oldest event makes room for a new one; with one, a full store records no new
// events until the collector takes some, so a kept event is never dropped before it is sent.
//
// A batch the collector refuses as malformed (400, 413, 422) is sent again in halves down to the
// event it refuses, which moves to the dead-letter key ("pawmend.events.deadLetter", its lines one
// after another, at most kMaxDeadLetterBytes) with one error line, and delivery goes on. When that
// key has no room left (or the storage refuses it), the event is dropped with one error line: the
// page never blocks on it. Browser build only.
class WebEventStore final : public EventSink {
public:
    static constexpr uint64_t kMaxStored = 2000;
    static constexpr size_t kMaxDeadLetterBytes = size_t{256} << 10;
    static constexpr const char* kDeadLetterKey = "pawmend.events.deadLetter";

    WebEventStore(std::optional<CollectorUrl> collector, DeliverySettings settings, double timeoutSeconds);

    const std::string& installId() const { return installId_; }
    uint64_t lastSequence() const { return last_; }

    void append(std::string line) override;
    void onFrame() override;
    // The next error line to log ("" when none); main thread.
    std::string takeProblem();

private:
    // The event of a one-event batch the collector refused: kept under the dead-letter key, or
    // dropped when there is no room; either way removed from the events to send.
    void setAside(uint64_t seq, int status);

    std::string installId_;
    uint64_t first_ = 1;  // the oldest kept event (first_ > last_: none)
    uint64_t last_ = 0;
    std::optional<CollectorUrl> collector_;
    std::string address_;        // the collector's address without its credentials
    std::string authorization_;  // "Basic ...", or none
    DeliverySettings settings_;
    double timeoutSeconds_;
    bool posting_ = false;
    size_t batchLimit_ = 1;  // halved while the collector refuses batches as malformed
    bool deadLetterReported_ = false;
    bool droppedReported_ = false;
    std::vector<std::string> problems_;
    std::vector<uint64_t> posted_;
    int failures_ = 0;
    double nextTryMs_ = 0;
    uint64_t jitterState_ = 0x9E3779B97F4A7C15ull;
};

}  // namespace engine

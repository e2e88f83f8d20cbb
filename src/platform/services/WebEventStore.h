#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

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
// Browser build only.
class WebEventStore final : public EventSink {
public:
    static constexpr uint64_t kMaxStored = 2000;

    WebEventStore(std::optional<CollectorUrl> collector, DeliverySettings settings, double timeoutSeconds);

    const std::string& installId() const { return installId_; }
    uint64_t lastSequence() const { return last_; }

    void append(std::string line) override;
    void onFrame() override;

private:
    std::string installId_;
    uint64_t first_ = 1;  // the oldest kept event (first_ > last_: none)
    uint64_t last_ = 0;
    std::optional<CollectorUrl> collector_;
    std::string address_;        // the collector's address without its credentials
    std::string authorization_;  // "Basic ...", or none
    DeliverySettings settings_;
    double timeoutSeconds_;
    bool posting_ = false;
    std::vector<uint64_t> posted_;
    int failures_ = 0;
    double nextTryMs_ = 0;
    uint64_t jitterState_ = 0x9E3779B97F4A7C15ull;
};

}  // namespace engine

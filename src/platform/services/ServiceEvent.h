#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {

// One event of a service client (an ad loaded, a reward granted), raised on the main thread at
// frame step 1. A handler may be bound to an owning component: once that component is destroyed
// the handler is dropped and never runs again, so a subscription cannot outlive its subscriber.
// Handlers run in the order they were subscribed; one subscribed while the event is being raised
// runs from the next raise on.
template <class... Args>
class ServiceEvent {
public:
    using Handler = std::function<void(Args...)>;
    using Id = uint64_t;

    // `owner` none: the handler lives until unsubscribed.
    Id subscribe(Handler handler, Ref<Component> owner = nullptr) {
        const bool bound = owner.alive();
        handlers_.push_back({++lastId_, std::move(handler), std::move(owner), bound});
        return lastId_;
    }
    void unsubscribe(Id id) {
        std::erase_if(handlers_, [id](const Entry& entry) { return entry.id == id; });
    }

    void raise(Args... args) {
        prune();
        const size_t count = handlers_.size();
        std::vector<Id> ids;
        ids.reserve(count);
        for (size_t i = 0; i < count; ++i) ids.push_back(handlers_[i].id);
        for (Id id : ids) {
            // Looked up again: a handler may unsubscribe others, or its owner may go.
            Handler handler;
            for (const Entry& entry : handlers_) {
                if (entry.id == id && (!entry.bound || entry.owner.alive())) handler = entry.handler;
            }
            if (handler) handler(args...);
        }
    }

    // Live subscriptions (handlers whose owner is gone do not count).
    size_t subscriberCount() const {
        size_t live = 0;
        for (const Entry& entry : handlers_) live += (!entry.bound || entry.owner.alive()) ? 1 : 0;
        return live;
    }
    void clear() { handlers_.clear(); }

private:
    struct Entry {
        Id id;
        Handler handler;
        Ref<Component> owner;
        bool bound;
    };
    void prune() {
        std::erase_if(handlers_, [](const Entry& entry) { return entry.bound && !entry.owner.alive(); });
    }

    std::vector<Entry> handlers_;
    Id lastId_ = 0;
};

}  // namespace engine

#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"

namespace engine {

class App;
class Component;

// Operations called by name after a delay of game time. A call fires while its component exists
// (enabled or not, active or not) and dies with it; a name the class does not declare is logged
// as an error when the call fires.
class DelayedCalls {
public:
    void schedule(Component& target, std::string_view operation, double dueTime);
    void cancel(const Component& target, std::string_view operation);
    bool pending(const Component& target, std::string_view operation) const;
    size_t size() const { return heap_.size(); }

    // Fires every call due at `now` that was scheduled before this pass began; calls scheduled
    // while firing wait for the next frame even with a zero delay.
    void fireDue(App& app, double now);

private:
    struct Call {
        double due;
        uint64_t sequence;
        Ref<Component> target;
        std::string operation;
    };
    static bool later(const Call& a, const Call& b);

    std::vector<Call> heap_;  // a min-heap on (due, sequence)
    uint64_t nextSequence_ = 0;
};

}  // namespace engine

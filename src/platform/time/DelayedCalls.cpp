/*
 * Holds named operations in a heap ordered by due time and calls those whose time has come.
 * Scheduling stamps each call with a rising sequence number, which breaks ties and also tells
 * fireDue which calls were added during its own pass. The target and the operation name are
 * resolved only when the call fires.
 */
#include "platform/time/DelayedCalls.h"

#include <algorithm>

#include "platform/core/App.h"
#include "platform/time/Time.h"

namespace engine {

// The standard heap functions keep the greatest element in front, so "later" as the ordering puts
// the earliest call there. With equal due times, sequence 4 fires before 5.
bool DelayedCalls::later(const Call& a, const Call& b) {
    if (a.due != b.due) return a.due > b.due;
    return a.sequence > b.sequence;
}

void DelayedCalls::schedule(Component& target, std::string_view operation, double dueTime) {
    heap_.push_back({dueTime, nextSequence_++, Ref<Component>(&target), std::string(operation)});
    std::push_heap(heap_.begin(), heap_.end(), later);
}

void DelayedCalls::cancel(const Component& target, std::string_view operation) {
    const auto matches = [&](const Call& call) { return call.target.get() == &target && call.operation == operation; };
    const auto end = std::remove_if(heap_.begin(), heap_.end(), matches);
    if (end == heap_.end()) return;
    heap_.erase(end, heap_.end());
    // Removing from the middle breaks the heap order, so it is rebuilt.
    std::make_heap(heap_.begin(), heap_.end(), later);
}

bool DelayedCalls::pending(const Component& target, std::string_view operation) const {
    return std::any_of(heap_.begin(), heap_.end(),
                       [&](const Call& call) { return call.target.get() == &target && call.operation == operation; });
}

void DelayedCalls::fireDue(App& app, double now) {
    const uint64_t passStart = nextSequence_;
    std::vector<Call> deferred;
    while (!heap_.empty() && heap_.front().due <= now + kTimeTolerance) {
        std::pop_heap(heap_.begin(), heap_.end(), later);
        // The call leaves the heap before it runs, because the operation may schedule or cancel
        // calls and so change heap_.
        Call call = std::move(heap_.back());
        heap_.pop_back();
        if (call.sequence >= passStart) {
            // Set aside instead of pushed back: a zero-delay call would return to the front at
            // once and the loop would not end.
            deferred.push_back(std::move(call));
            continue;
        }
        Component* target = call.target.get();
        if (!target) continue;  // died with its component
        if (const OperationDescriptor* op = target->classInfo().findOperation(call.operation)) {
            if (!op->invoke(*target))
                app.log().error("delayed call \"" + call.operation + "\" on " + target->className() + " of \"" +
                                target->object().path() + "\": the operation takes " +
                                std::string(parameterKindName(op->parameter)) + ", which a delayed call cannot give");
        } else {
            app.log().error("delayed call \"" + call.operation + "\" on " + target->className() + " of \"" +
                            target->object().path() + "\": the class has no such operation");
        }
    }
    // Deferred calls keep their sequence numbers, and with them their order.
    for (Call& call : deferred) {
        heap_.push_back(std::move(call));
        std::push_heap(heap_.begin(), heap_.end(), later);
    }
}

}  // namespace engine

/*
 * Runs coroutines that pause for a frame or for a span of game time. A wait stores its wake
 * conditions in the coroutine's promise, and resumeDue, given the new frame and time, resumes
 * those whose conditions are met. The scheduler owns the coroutine handles; cancelled entries are
 * only marked at first and destroyed together in compact.
 */
#include "platform/time/Sequence.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/time/Time.h"

namespace engine {

void WaitForNextFrame::await_suspend(Sequence::Handle handle) const noexcept {
    Sequence::promise_type& promise = handle.promise();
    promise.wakeAfterFrame = promise.scheduler->frame();
    promise.wakeTime = promise.scheduler->now();
}

void WaitForSeconds::await_suspend(Sequence::Handle handle) const noexcept {
    Sequence::promise_type& promise = handle.promise();
    promise.wakeAfterFrame = promise.scheduler->frame();
    // Counts from the scheduler's clock: a wait of 0.5 begun at 2.0 wakes at 2.5.
    promise.wakeTime = promise.scheduler->now() + seconds;
}

SequenceScheduler::~SequenceScheduler() {
    for (Entry& entry : entries_) entry.handle.destroy();
}

void SequenceScheduler::start(Component& owner, Sequence sequence) {
    Sequence::Handle handle = sequence.release();
    if (!handle) return;
    handle.promise().scheduler = this;
    entries_.push_back({handle, Ref<Component>(&owner), &owner});
    if (!resume(entries_.size() - 1)) {
        entries_[entries_.size() - 1].handle.destroy();
        entries_.pop_back();
    }
}

bool SequenceScheduler::resume(size_t index) {
    // The previous index is restored afterwards because a running sequence may start another one,
    // which nests this call.
    const size_t outer = running_;
    running_ = index;
    entries_[index].handle.resume();
    running_ = outer;
    // Looked up again by index, since a sequence started meanwhile may have reallocated entries_.
    const Entry& entry = entries_[index];
    return !entry.cancelled && !entry.handle.done();
}

void SequenceScheduler::stopAll(const Component& owner) {
    bool removed = false;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].ownerAddress != &owner || entries_[i].cancelled) continue;
        entries_[i].cancelled = true;
        removed = true;
    }
    // While a sequence is running its coroutine must not be destroyed, so its entry stays marked
    // until a later compact.
    if (removed && running_ == SIZE_MAX) compact();
}

void SequenceScheduler::resumeDue(uint64_t frame, double now) {
    setClock(frame, now);
    const size_t count = entries_.size();  // sequences started during this pass already ran
    for (size_t i = 0; i < count; ++i) {
        Entry& entry = entries_[i];
        if (entry.cancelled) continue;
        if (!entry.owner) {
            entry.cancelled = true;  // its component is gone
            continue;
        }
        const Sequence::promise_type& promise = entry.handle.promise();
        // Both conditions must hold, so even a wait of zero seconds lasts until a later frame.
        if (frame <= promise.wakeAfterFrame || now + kTimeTolerance < promise.wakeTime) continue;
        if (!resume(i)) entries_[i].cancelled = true;
    }
    compact();
}

void SequenceScheduler::compact() {
    // The stable partition keeps the surviving sequences in their starting order.
    auto keep = std::stable_partition(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.cancelled; });
    for (auto it = keep; it != entries_.end(); ++it) it->handle.destroy();
    entries_.erase(keep, entries_.end());
}

}  // namespace engine

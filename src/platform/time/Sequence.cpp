/*
 * Runs coroutines in steps, resuming each once its frame and game-time conditions are met. The
 * awaitables write those conditions into the promise from the scheduler's clock, and resumeDue
 * sets that clock before it walks the entries and compares. A sequence that must end is marked
 * cancelled first and destroyed later, because destroying a coroutine while it runs is not allowed
 * and removing entries would shift the indices in use.
 */
#include "platform/time/Sequence.h"

#include <algorithm>
#include <cstddef>

#include "platform/core/Assert.h"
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
    // At game time 2.0 a wait of 0.5 wakes at 2.5. With zero seconds the frame condition alone
    // decides, so the sequence still waits a frame.
    promise.wakeTime = promise.scheduler->now() + seconds;
}

SequenceScheduler::~SequenceScheduler() {
    for (Entry& entry : entries_) entry.handle.destroy();
}

void SequenceScheduler::start(Component& owner, Sequence sequence) {
    Sequence::Handle handle = sequence.release();
    if (!handle) return;
    handle.promise().scheduler = this;
    const size_t index = entries_.size();
    entries_.push_back({handle, Ref<Component>(&owner), &owner});
    // Sequences it starts on its way to its first wait come after it, and nothing is compacted
    // while one runs: it is still at `index` (not necessarily the last).
    if (!resume(index)) {
        ENGINE_ASSERT(entries_[index].handle == handle, "a started sequence moved while it ran");
        handle.destroy();
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

bool SequenceScheduler::resume(size_t index) {
    ENGINE_ASSERT(index < entries_.size(), "resuming a sequence that is not there");
    ENGINE_ASSERT(!entries_[index].handle.done(), "resuming a sequence that has finished");
    // Resumes nest when a running sequence starts another. Restoring the outer index keeps stopAll
    // from compacting while the outer one still runs.
    const size_t outer = running_;
    running_ = index;
    entries_[index].handle.resume();
    running_ = outer;
    // Looked up only after the resume, since the sequence may have started others and so
    // reallocated the vector.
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
    // While a sequence runs, the marks stay until resumeDue compacts, or start removes the entry
    // it has just run.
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
        if (frame <= promise.wakeAfterFrame || now + kTimeTolerance < promise.wakeTime) continue;
        // Indexed afresh because `entry` may dangle once the resumed sequence has started others.
        if (!resume(i)) entries_[i].cancelled = true;
    }
    compact();
}

void SequenceScheduler::compact() {
    ENGINE_ASSERT(running_ == SIZE_MAX, "sequences compacted while one runs");
    auto keep = std::stable_partition(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.cancelled; });
    for (auto it = keep; it != entries_.end(); ++it) it->handle.destroy();
    entries_.erase(keep, entries_.end());
}

}  // namespace engine

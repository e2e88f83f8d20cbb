#pragma once
#include <cstdint>
#include <exception>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/time/CoroutineCompat.h"

namespace engine {

class Component;
class SequenceScheduler;

// A timed sequence: a coroutine that waits for the next frame or for seconds of game time.
//
//     Sequence Blink() {
//         while (true) {
//             setColour(red);   co_await seconds(0.5);
//             setColour(white); co_await seconds(0.5);
//         }
//     }
//     ...
//     startSequence(Blink());
//
// A sequence belongs to the component that started it and ends when that component is destroyed
// or its object is deactivated.
class Sequence {
public:
    struct promise_type {
        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        SequenceScheduler* scheduler = nullptr;
        uint64_t wakeAfterFrame = 0;  // resumes on a frame later than this one...
        double wakeTime = 0.0;        // ...once game time has reached this
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Sequence() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    Handle release() { return std::exchange(handle_, {}); }

private:
    explicit Sequence(Handle handle) : handle_(handle) {}
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Awaitables for timed sequences.
struct WaitForNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitForSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

inline WaitForNextFrame nextFrame() { return {}; }
// Waits `s` seconds of game time, and at least until the next frame.
inline WaitForSeconds seconds(double s) { return {s}; }

// Runs the timed sequences of an App. Step 4 of the frame resumes the ones that are due.
class SequenceScheduler {
public:
    SequenceScheduler() = default;
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;
    ~SequenceScheduler();

    // Runs `sequence` up to its first wait and keeps it if it did not finish.
    void start(Component& owner, Sequence sequence);
    // Ends every sequence of `owner` (also one that is running right now, once it next waits).
    void stopAll(const Component& owner);
    void resumeDue(uint64_t frame, double now);
    size_t size() const { return entries_.size(); }

    uint64_t frame() const { return frame_; }
    double now() const { return now_; }
    void setClock(uint64_t frame, double now) {
        frame_ = frame;
        now_ = now;
    }

private:
    struct Entry {
        Sequence::Handle handle;
        Ref<Component> owner;
        const Component* ownerAddress;
        bool cancelled = false;
    };
    // Resumes one entry; returns false when it is finished or cancelled and must go.
    bool resume(size_t index);
    void compact();

    std::vector<Entry> entries_;
    size_t running_ = SIZE_MAX;  // index of the entry being resumed
    uint64_t frame_ = 0;
    double now_ = 0.0;
};

}  // namespace engine

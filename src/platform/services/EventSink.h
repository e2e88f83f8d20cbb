#pragma once
#include <deque>
#include <string>

namespace engine {

// Where recorded event lines go. `append` runs on the main thread and must return at once: a
// sink that writes files or talks to a network hands the work to a thread of its own.
class EventSink {
public:
    virtual ~EventSink() = default;
    virtual void append(std::string line) = 0;
    // Main thread, frame step 1: a sink without a thread of its own does its work here.
    virtual void onFrame() {}
};

// Keeps the last kMaxLines lines in memory: tests, and runs without a data directory.
class MemoryEventSink final : public EventSink {
public:
    static constexpr size_t kMaxLines = 100000;
    void append(std::string line) override {
        if (lines.size() == kMaxLines) lines.pop_front();
        lines.push_back(std::move(line));
    }
    std::deque<std::string> lines;
};

}  // namespace engine

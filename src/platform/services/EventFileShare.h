#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>

namespace engine {

// What the event file's writer and the delivery thread share about the files in the data
// directory: the writer renames events.jsonl to events.1.jsonl when it is full, which it may only
// do when the delivery thread is not reading them and the old events.1.jsonl holds nothing the
// collector has not taken.
struct EventFileShare {
    std::mutex files;                     // held while the files are renamed, or a batch is read
    std::atomic<uint64_t> delivered{0};   // the collector has taken every event up to this number
    std::atomic<bool> delivering{false};  // a collector is set: events it has not taken are kept
};

}  // namespace engine

#pragma once
#include <sys/types.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// The next events the collector has not taken, read from events.1.jsonl (the file before the
// last rotation) and then events.jsonl, in the order they were recorded. Only whole lines (with
// their newline) are read, so a line the writer is still appending is left for the next batch.
// A line without a sequence number, or longer than kMaxLineBytes, cannot be told apart from
// damage and is passed over. Delivery thread only.
class EventBatchReader {
public:
    static constexpr size_t kMaxLineBytes = size_t{16} << 10;

    struct Batch {
        std::string body;                 // the lines, each ending in '\n' (newline-delimited JSON)
        std::vector<uint64_t> sequences;  // each line's number, ascending
        bool empty() const { return sequences.empty(); }
    };

    explicit EventBatchReader(std::filesystem::path directory) : directory_(std::move(directory)) {}

    // At most `maxLines` lines after the event numbered `after`, and at most `maxBytes` bytes
    // unless one line is more; empty when there are none (or the files cannot be read).
    Batch next(uint64_t after, size_t maxLines, size_t maxBytes);
    // The collector took the first `accepted` lines of the last batch: the next read starts
    // after them instead of at the start of the file.
    void taken(size_t accepted);

private:
    // Where in one file (known by its device and inode) every line before `offset` has a number
    // of at most `sequence`.
    struct Place {
        bool valid = false;
        dev_t device = 0;
        ino_t inode = 0;
        uint64_t offset = 0;
        uint64_t sequence = 0;
    };
    struct LineEnd {
        size_t file;
        Place place;
    };
    void readFile(size_t file, uint64_t after, size_t maxLines, size_t maxBytes, Batch& batch);

    std::filesystem::path directory_;
    std::array<Place, 2> places_;  // events.1.jsonl, events.jsonl
    std::vector<LineEnd> ends_;    // of the last batch's lines
};

}  // namespace engine

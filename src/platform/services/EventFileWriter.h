#pragma once
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/EventSink.h"

namespace engine {

// Appends event lines to events.jsonl in the data directory on a thread of its own, so the frame
// never waits for the disk: `append` only queues the line. Each batch is written with one
// append-only write and synced before the next; a process killed mid-write leaves at most a torn
// last line, which the next start cuts off (recoverEventFile). Not in the browser build.
class EventFileWriter final : public EventSink {
public:
    // Recovers the files in `directory` (see EventFile.h) and opens events.jsonl for appending;
    // none with `problem` when they cannot be used.
    static std::unique_ptr<EventFileWriter> open(const std::filesystem::path& directory, std::string* problem);
    ~EventFileWriter() override;  // writes what is queued, then stops

    const std::string& installId() const { return installId_; }
    uint64_t lastSequence() const { return lastSequence_; }
    const std::filesystem::path& path() const { return path_; }

    void append(std::string line) override;
    // Blocks until every line queued so far is written (tests, shut-down).
    void flush();
    // Called on the writer's thread after each batch is on disk, with the file's new size (the
    // delivery thread wakes up on it). Set before the first append.
    void setWritten(std::function<void(uint64_t size)> written) { written_ = std::move(written); }
    // The first write problem since the last call ("" when none); main thread.
    std::string takeProblem();

private:
    EventFileWriter() = default;
    void run();

    std::filesystem::path path_;
    std::string installId_;
    uint64_t lastSequence_ = 0;
    int fd_ = -1;
    uint64_t size_ = 0;
    std::function<void(uint64_t)> written_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable drained_;
    std::vector<std::string> queue_;
    uint64_t queued_ = 0;
    uint64_t writtenCount_ = 0;
    bool stopping_ = false;
    std::string problem_;
    bool problemReported_ = false;
    std::thread thread_;
};

}  // namespace engine

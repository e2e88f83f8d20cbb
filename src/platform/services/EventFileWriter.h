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

#include "platform/services/EventFileShare.h"
#include "platform/services/EventSink.h"

namespace engine {

// How large the event files may grow. events.jsonl is renamed to events.1.jsonl (replacing the
// one before) once it holds `rotateBytes`, when the collector has taken every event of the old
// events.1.jsonl or there is no collector. While the collector has not, events.jsonl goes on
// growing up to `fullBytes`; beyond that new events are not recorded (counted in `dropped`), so
// an event once recorded is never lost before the collector takes it.
struct EventFileLimits {
    uint64_t rotateBytes = uint64_t{4} << 20;
    uint64_t fullBytes = uint64_t{12} << 20;
};

// Appends event lines to events.jsonl in the data directory on a thread of its own, so the frame
// never waits for the disk: `append` only queues the line. Each batch is written with one
// append-only write and synced before the next; a process killed mid-write leaves at most a torn
// last line, which the next start cuts off (recoverEventFile). The files are bounded by
// EventFileLimits. Not in the browser build.
class EventFileWriter final : public EventSink {
public:
    // Recovers the files in `directory` (see EventFile.h) and opens events.jsonl for appending;
    // none with `problem` when they cannot be used. The events are numbered on from the last one
    // in events.jsonl, events.1.jsonl or outbox.txt. `share`: with a delivery thread (see
    // EventFileShare), set up before the first append.
    static std::unique_ptr<EventFileWriter> open(const std::filesystem::path& directory, std::string* problem,
                                                 EventFileLimits limits = {},
                                                 std::shared_ptr<EventFileShare> share = {});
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
    // Events not recorded because the files were full (see EventFileLimits).
    uint64_t dropped();

private:
    EventFileWriter() = default;
    void run();
    void rotateIfTaken();
    void writeBatch(const std::string& bytes, std::string& failure);

    std::filesystem::path path_;
    std::string installId_;
    uint64_t lastSequence_ = 0;
    int fd_ = -1;
    uint64_t size_ = 0;
    EventFileLimits limits_;
    std::shared_ptr<EventFileShare> share_;
    uint64_t lastWritten_ = 0;   // the number of the last line in events.jsonl
    uint64_t previousLast_ = 0;  // and in events.1.jsonl
    uint64_t dropped_ = 0;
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

#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>

#include "platform/log/Log.h"
#include "platform/services/CollectorTransport.h"
#include "platform/services/EventBatchReader.h"
#include "platform/services/EventFileShare.h"

namespace engine {

// How the delivery sends: batches of at most `batchSize` events (and about `batchBytes`), the
// first wait after a failure `retrySeconds`, doubled on each failure up to `maxRetrySeconds`,
// and at exit at most `exitSeconds` to send what is left. The dead-letter file grows to at most
// `deadLetterBytes`.
struct DeliverySettings {
    size_t batchSize = 100;
    size_t batchBytes = size_t{256} << 10;
    double retrySeconds = 2.0;
    double maxRetrySeconds = 300.0;
    double exitSeconds = 2.0;
    uint64_t deadLetterBytes = uint64_t{16} << 20;
};

// The wait before the next try after `failures` failed tries in a row (1 and up): `first`
// doubled each time, at most `most`, times a jitter from 0.5 to 1 (`jitter01` from 0 to 1), so
// many installs that failed together do not all come back at once.
double backoffSeconds(int failures, double first, double most, double jitter01);

// Delivers the recorded events to a collector from the files in the data directory, on a thread
// of its own: reads the next batch after the number in outbox.txt, POSTs it, and only after the
// collector took it moves outbox.txt on (EventOutbox). A failure (no answer, an error status, an
// answer that takes nothing) waits out the back-off, or the collector's Retry-After when longer,
// and sends the same batch again. A crash or a kill at any moment loses nothing; the batch under
// way is sent again by the next run, and the collector knows its events by their ids.
//
// A batch the collector refuses as malformed (CollectorReply::malformed) is sent again in halves,
// at once, down to the one event it refuses; that event is appended to events.dead-letter.jsonl
// in the data directory (synced before outbox.txt moves past it), one error line names the file,
// and delivery goes on with the next. Nothing is dropped and one bad event holds nothing up.
// Should the dead-letter file be full (`deadLetterBytes`), the event waits like a failure.
//
// Nothing here runs on the main thread but `wake`, `takeProblem`, `stop` and the destructor. Not
// in the browser.
class EventDelivery {
public:
    EventDelivery(std::filesystem::path directory, std::unique_ptr<CollectorTransport> transport,
                  DeliverySettings settings, std::shared_ptr<EventFileShare> share);
    ~EventDelivery();  // stop()

    // Sends what is left for at most `exitSeconds`, then cuts off a post under way and stops the
    // thread. When it has to cut one off (the collector hangs), it says so in one warning line on
    // `log`, since the exit then waits on the collector. Once only; later calls do nothing.
    void stop(Log* log = nullptr);

    // One try, on the caller's thread (the delivery thread, or a test without one).
    struct Step {
        size_t sent = 0;         // events in the batch (0: nothing to send)
        size_t accepted = 0;     // of them, taken by the collector
        size_t setAside = 0;     // of them, refused as malformed and kept in the dead-letter file
        double waitSeconds = 0;  // before the next try (0: at once)
    };
    Step deliverOnce();

    // Starts the delivery thread; it sends whenever `wake` says new events are on disk.
    void start();
    void wake();
    // The number of the last event the collector took.
    uint64_t delivered() const { return share_->delivered; }
    // The next log line of what went wrong or right again ("" when none) and its level (a warning,
    // or an error for an event set aside); main thread. Never names the collector's address.
    std::string takeProblem(LogLevel* level = nullptr);

    std::filesystem::path deadLetterPath() const;

private:
    void run();
    void report(std::string line, LogLevel level = LogLevel::Warning);
    // Waits before the next try after a failure (a Retry-After at least `retryAfter` seconds).
    double failed(double retryAfter);
    // Appends the refused batch (one event) to the dead-letter file and moves the outbox past it.
    bool setAside(const EventBatchReader::Batch& batch, int status, std::string& problem);

    std::filesystem::path directory_;
    std::unique_ptr<CollectorTransport> transport_;
    DeliverySettings settings_;
    std::shared_ptr<EventFileShare> share_;
    EventBatchReader reader_;
    int failures_ = 0;
    size_t batchLimit_;  // at most `batchSize`; halved while the collector refuses batches as malformed
    bool deadLetterReported_ = false;
    bool deadLetterFullReported_ = false;
    std::minstd_rand jitter_;

    std::mutex mutex_;
    std::condition_variable wakeUp_;
    std::condition_variable finished_;
    bool woken_ = true;  // the files may hold events from before this run
    bool stopping_ = false;
    bool done_ = false;
    bool stopped_ = false;
    struct Problem {
        LogLevel level;
        std::string line;
    };
    std::deque<Problem> problems_;
    std::thread thread_;
};

}  // namespace engine

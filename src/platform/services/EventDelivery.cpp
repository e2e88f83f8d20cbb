/*
 * Moves recorded events from disk to a collector, one batch at a time. The thread in run loops
 * over deliverOnce, which reads the batch after the last delivered number, posts it and settles it
 * by the reply: taken, halved, set aside or failed with a wait. Progress goes to the outbox file
 * first, then to share_->delivered and the reader, so a failed write leaves all three where they
 * were. mutex_ guards the flags and the problem lines that pass between threads, while
 * share_->files covers only the reading.
 */
#include "platform/services/EventDelivery.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Assert.h"
#include "platform/core/NumberText.h"
#include "platform/file/FileRead.h"
#include "platform/file/FileWrite.h"
#include "platform/log/Log.h"
#include "platform/services/CollectorReply.h"
#include "platform/services/EventFile.h"
#include "platform/services/EventOutbox.h"

namespace engine {

namespace {

// Bounds the queue while nobody calls takeProblem: when it is full, new lines are dropped and the
// oldest stay.
constexpr size_t kMaxProblems = 8;

}  // namespace

double backoffSeconds(int failures, double first, double most, double jitter01) {
    // With `first` 2 and `most` 300, failures 1, 2 and 3 give 2, 4 and 8 s, and the ninth gives
    // 512, cut to 300. The clamp keeps the power finite however long the failures go on.
    const int doublings = std::clamp(failures - 1, 0, 30);
    const double wait = std::min(most, first * std::ldexp(1.0, doublings));
    // A 300 s wait becomes 150 to 300 s.
    return wait * (0.5 + 0.5 * std::clamp(jitter01, 0.0, 1.0));
}

// A share is made when none is given, so later code uses share_ without a null check. The reader
// and the batch limit are built from the members, not the parameters already moved from, which
// relies on directory_ and settings_ being declared before them. A batch size of 0 is raised to 1.
EventDelivery::EventDelivery(std::filesystem::path directory, std::unique_ptr<CollectorTransport> transport,
                             DeliverySettings settings, std::shared_ptr<EventFileShare> share)
    : directory_(std::move(directory)),
      transport_(std::move(transport)),
      settings_(settings),
      share_(share ? std::move(share) : std::make_shared<EventFileShare>()),
      reader_(directory_),
      batchLimit_(std::max<size_t>(1, settings_.batchSize)),
      jitter_(std::random_device{}()) {
    std::string problem;
    share_->delivered = EventOutbox::read(directory_, &problem);
    share_->delivering = true;
    if (!problem.empty()) report("analytics: " + problem);
}

EventDelivery::~EventDelivery() { stop(); }

void EventDelivery::stop(Log* log) {
    // A delivery that was never started has no thread to wait for or join.
    if (stopped_ || !thread_.joinable()) {
        stopped_ = true;
        return;
    }
    stopped_ = true;
    std::unique_lock<std::mutex> lock(mutex_);
    stopping_ = true;
    wakeUp_.notify_all();
    const auto limit = std::chrono::duration<double>(settings_.exitSeconds);
    // The wait releases mutex_, which run needs to see stopping_ and to set done_. Past the limit,
    // cancel makes the post under way return so that the join below can end.
    if (!finished_.wait_for(lock, limit, [&] { return done_; })) {
        if (log)
            log->warning("analytics: at exit the collector has not answered within " +
                         numberText(settings_.exitSeconds) + " s; the events not sent go on the next run");
        transport_->cancel();
    }
    // run takes mutex_ again on its way out, so joining with it held would deadlock.
    lock.unlock();
    thread_.join();
}

void EventDelivery::report(std::string line, LogLevel level) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (problems_.size() < kMaxProblems) problems_.push_back({level, std::move(line)});
}

std::string EventDelivery::takeProblem(LogLevel* level) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (problems_.empty()) return "";
    Problem problem = std::move(problems_.front());
    problems_.pop_front();
    if (level) *level = problem.level;
    return std::move(problem.line);
}

std::filesystem::path EventDelivery::deadLetterPath() const { return directory_ / EventFiles::kDeadLetter; }

// Counts the failure before working out the wait, so the first in a row waits about retrySeconds.
// The longer wait wins, so a Retry-After of 3600 s goes beyond a maxRetrySeconds of 300.
double EventDelivery::failed(double retryAfter) {
    const double jitter = std::uniform_real_distribution<double>(0, 1)(jitter_);
    return std::max(backoffSeconds(++failures_, settings_.retrySeconds, settings_.maxRetrySeconds, jitter), retryAfter);
}

// Expects the single event deliverOnce has narrowed the refusal down to. On false the delivered
// number has not moved and the same event is read again; `problem` is left empty when the full
// file has been reported before.
bool EventDelivery::setAside(const EventBatchReader::Batch& batch, int status, std::string& problem) {
    const std::filesystem::path path = deadLetterPath();
    std::string why;
    const int fd = openFileForWriting(path, FileWriteMode::Append, &why, /*followLinks=*/false);
    if (fd < 0) {
        problem = "analytics: the collector refused an event as malformed (" + std::to_string(status) +
                  "), and it cannot be kept aside: " + path.string() + ": " + why + "; it waits";
        return false;
    }
    struct stat info {};
    // The file may reach the limit exactly: at 16777000 bytes of 16777216, a line of 216 bytes
    // fits and one of 217 does not.
    const bool room =
        ::fstat(fd, &info) == 0 && static_cast<uint64_t>(info.st_size) + batch.body.size() <= settings_.deadLetterBytes;
    if (!room) {
        ::close(fd);
        if (!deadLetterFullReported_) {
            deadLetterFullReported_ = true;
            problem = "analytics: the collector refused an event as malformed (" + std::to_string(status) + "), and " +
                      path.string() + " is full (" + describeByteCount(settings_.deadLetterBytes) +
                      "); events wait until it is moved away";
        }
        return false;
    }
    // Synced before the outbox is written: a crash between the two can put the line here twice,
    // but does not lose it.
    const bool kept = writeAllBytes(fd, batch.body) && ::fsync(fd) == 0;
    ::close(fd);
    if (!kept) {
        problem = "analytics: the collector refused an event as malformed (" + std::to_string(status) +
                  "), and it cannot be kept aside: " + path.string() + ": cannot be written; it waits";
        return false;
    }
    syncDirectory(directory_);
    // Only once the event is safe in the dead-letter file does the outbox move past it.
    const uint64_t last = batch.sequences.back();
    if (!EventOutbox::write(directory_, last, &why)) {
        problem = "analytics: cannot keep the delivery's place: " + why;
        return false;
    }
    share_->delivered = last;
    reader_.taken(batch.sequences.size());
    if (!deadLetterReported_) {
        deadLetterReported_ = true;
        report("analytics: the collector refused an event as malformed (" + std::to_string(status) +
                   "); it is kept in " + path.string() + " and delivery goes on",
               LogLevel::Error);
    }
    return true;
}

EventDelivery::Step EventDelivery::deliverOnce() {
    Step step;
    EventBatchReader::Batch batch;
    {
        // Held for the read alone and released before the post, which may last as long as the
        // transport's timeouts.
        std::lock_guard<std::mutex> files(share_->files);
        batch = reader_.next(share_->delivered, batchLimit_, settings_.batchBytes);
    }
    if (batch.empty()) return step;
    step.sent = batch.sequences.size();
    const CollectorAnswer answer = transport_->post(batch.body);
    const CollectorReply reply = parseCollectorReply(answer.status, answer.retryAfter, answer.body, step.sent);
    if (reply.ok()) {
        ENGINE_ASSERT(reply.accepted <= step.sent, "the collector took more events than were sent");
        // ok() means at least one was taken, so the index holds. With 3 of 10 accepted this is the
        // third event's number, and the next read begins at the fourth.
        const uint64_t last = batch.sequences[reply.accepted - 1];
        std::string problem;
        if (!EventOutbox::write(directory_, last, &problem)) {
            // Not moved on: the batch goes again, and the collector drops what it has.
            report("analytics: cannot keep the delivery's place: " + problem);
            step.waitSeconds = failed(0.0);
            return step;
        }
        share_->delivered = last;
        reader_.taken(reply.accepted);
        step.accepted = reply.accepted;
        // Grows back after a halving: from 1 through 2, 4 and so on to 64, then 100 with the
        // default size.
        batchLimit_ = std::min(std::max<size_t>(1, settings_.batchSize), batchLimit_ * 2);
        if (failures_ > 0) report("analytics: the collector takes events again");
        failures_ = 0;
        return step;
    }
    if (reply.malformed) {
        if (step.sent > 1) {
            // Halves what was sent, not the limit, since the batch may have been shorter: 100, 50,
            // 25, 12, 6, 3, 1.
            batchLimit_ = step.sent / 2;  // at once, in halves, down to the event it refuses
            return step;
        }
        std::string problem;
        if (setAside(batch, answer.status, problem)) {
            step.setAside = 1;
            return step;
        }
        if (!problem.empty()) report(problem, LogLevel::Error);
        step.waitSeconds = failed(reply.retryAfterSeconds);
        return step;
    }
    // Only the first failure in a row is reported, so a long outage gives one line.
    if (failures_ == 0) {
        report(answer.status == 0 ? "analytics: the collector did not answer; events wait and are sent again"
                                  : "analytics: the collector answered " + std::to_string(answer.status) +
                                        "; events wait and are sent again");
    }
    step.waitSeconds = failed(reply.retryAfterSeconds);
    return step;
}

void EventDelivery::start() {
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
}

void EventDelivery::wake() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The flag keeps a wake that comes during a post or a back-off, when a notification alone
        // would be lost.
        woken_ = true;
    }
    wakeUp_.notify_one();
}

void EventDelivery::run() {
    using Clock = std::chrono::steady_clock;
    Clock::time_point nextTry = Clock::now();
    while (true) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            // Woken or not, a failed try waits out its back-off; at exit it is not tried again.
            wakeUp_.wait_until(lock, nextTry, [&] { return stopping_; });
            wakeUp_.wait(lock, [&] { return stopping_ || woken_; });
            // Cleared before the read, so events announced while deliverOnce runs cause another
            // round.
            woken_ = false;
        }
        const Step step = deliverOnce();
        const bool stopping = [&] {
            std::lock_guard<std::mutex> lock(mutex_);
            return stopping_;
        }();
        const bool tookNothing = step.sent > 0 && step.accepted == 0 && step.setAside == 0;
        // At exit, batches go on while the collector takes them; the first that makes no progress
        // ends the loop, and a batch due to be halved counts as such.
        if (stopping && (step.sent == 0 || tookNothing)) break;
        if (step.sent > 0) {
            std::lock_guard<std::mutex> lock(mutex_);
            woken_ = true;  // more may be waiting: read again
        }
        nextTry =
            Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(step.waitSeconds));
    }
    std::lock_guard<std::mutex> lock(mutex_);
    done_ = true;
    finished_.notify_all();
}

}  // namespace engine

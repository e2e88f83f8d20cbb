#include "platform/services/EventDelivery.h"

#include <algorithm>
#include <cmath>

#include "platform/services/CollectorReply.h"
#include "platform/services/EventOutbox.h"

namespace engine {

namespace {

constexpr size_t kMaxProblems = 8;

}  // namespace

double backoffSeconds(int failures, double first, double most, double jitter01) {
    const int doublings = std::clamp(failures - 1, 0, 30);
    const double wait = std::min(most, first * std::ldexp(1.0, doublings));
    return wait * (0.5 + 0.5 * std::clamp(jitter01, 0.0, 1.0));
}

EventDelivery::EventDelivery(std::filesystem::path directory, std::unique_ptr<CollectorTransport> transport,
                             DeliverySettings settings, std::shared_ptr<EventFileShare> share)
    : directory_(std::move(directory)),
      transport_(std::move(transport)),
      settings_(settings),
      share_(share ? std::move(share) : std::make_shared<EventFileShare>()),
      reader_(directory_),
      jitter_(std::random_device{}()) {
    std::string problem;
    share_->delivered = EventOutbox::read(directory_, &problem);
    share_->delivering = true;
    if (!problem.empty()) report("analytics: " + problem);
}

EventDelivery::~EventDelivery() {
    if (!thread_.joinable()) return;
    std::unique_lock<std::mutex> lock(mutex_);
    stopping_ = true;
    wakeUp_.notify_all();
    const auto limit = std::chrono::duration<double>(settings_.exitSeconds);
    if (!finished_.wait_for(lock, limit, [&] { return done_; })) transport_->cancel();
    lock.unlock();
    thread_.join();
}

void EventDelivery::report(std::string line) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (problems_.size() < kMaxProblems) problems_.push_back(std::move(line));
}

std::string EventDelivery::takeProblem() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (problems_.empty()) return "";
    std::string line = std::move(problems_.front());
    problems_.pop_front();
    return line;
}

EventDelivery::Step EventDelivery::deliverOnce() {
    Step step;
    EventBatchReader::Batch batch;
    {
        std::lock_guard<std::mutex> files(share_->files);
        batch = reader_.next(share_->delivered, settings_.batchSize, settings_.batchBytes);
    }
    if (batch.empty()) return step;
    step.sent = batch.sequences.size();
    const CollectorAnswer answer = transport_->post(batch.body);
    const CollectorReply reply = parseCollectorReply(answer.status, answer.retryAfter, answer.body, step.sent);
    if (reply.ok()) {
        const uint64_t last = batch.sequences[reply.accepted - 1];
        std::string problem;
        if (!EventOutbox::write(directory_, last, &problem)) {
            // Not moved on: the batch goes again, and the collector drops what it has.
            report("analytics: cannot keep the delivery's place: " + problem);
            step.waitSeconds = backoffSeconds(++failures_, settings_.retrySeconds, settings_.maxRetrySeconds,
                                              std::uniform_real_distribution<double>(0, 1)(jitter_));
            return step;
        }
        share_->delivered = last;
        reader_.taken(reply.accepted);
        step.accepted = reply.accepted;
        if (failures_ > 0) report("analytics: the collector takes events again");
        failures_ = 0;
        return step;
    }
    if (failures_ == 0) {
        report(answer.status == 0 ? "analytics: the collector did not answer; events wait and are sent again"
                                  : "analytics: the collector answered " + std::to_string(answer.status) +
                                        "; events wait and are sent again");
    }
    const double jitter = std::uniform_real_distribution<double>(0, 1)(jitter_);
    step.waitSeconds = std::max(backoffSeconds(++failures_, settings_.retrySeconds, settings_.maxRetrySeconds, jitter),
                                reply.retryAfterSeconds);
    return step;
}

void EventDelivery::start() {
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
}

void EventDelivery::wake() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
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
            woken_ = false;
        }
        const Step step = deliverOnce();
        const bool stopping = [&] {
            std::lock_guard<std::mutex> lock(mutex_);
            return stopping_;
        }();
        const bool failed = step.sent > 0 && step.accepted == 0;
        if (stopping && (step.sent == 0 || failed)) break;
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

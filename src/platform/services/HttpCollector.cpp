/*
 * Sends one batch per post over a kept-alive HTTP connection and returns the reply's status, body
 * and Retry-After. Three things can end an exchange early: the client's timeout for a single step,
 * the overall deadline, and cancel from another thread. The deadline is checked by the reading
 * callbacks and enforced by a watchdog thread that stops the client. Failed exchanges come back as
 * a default CollectorAnswer.
 */
#include "platform/services/HttpCollector.h"

#ifndef __EMSCRIPTEN__
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace engine {

namespace {

// Runs `expire` on a thread of its own unless it is destroyed before `deadline`.
class Watchdog {
public:
    template <class Expire>
    Watchdog(std::chrono::steady_clock::time_point deadline, Expire expire)
        : thread_([this, deadline, expire] {
              std::unique_lock<std::mutex> lock(mutex_);
              // The predicate is tested before waiting and after each wake-up, so disarming early
              // is not missed. `expire` runs with the mutex held and the destructor joins the
              // thread, so what it uses need only outlive the Watchdog.
              if (!done_.wait_until(lock, deadline, [&] { return disarmed_; })) expire();
          }) {}
    ~Watchdog() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            disarmed_ = true;
        }
        done_.notify_all();
        thread_.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool disarmed_ = false;
    std::thread thread_;  // last: it starts once the rest is made
};

}  // namespace

HttpCollector::HttpCollector(const CollectorUrl& url, double timeoutSeconds)
    : target_(url.target),
      timeoutSeconds_(timeoutSeconds),
      client_(std::make_unique<httplib::Client>(url.host, url.port)) {
    const auto timeout = std::chrono::microseconds(static_cast<int64_t>(timeoutSeconds * 1e6));
    client_->set_connection_timeout(timeout);
    client_->set_read_timeout(timeout);
    client_->set_write_timeout(timeout);
    client_->set_keep_alive(true);
    if (!url.user.empty()) client_->set_basic_auth(url.user, url.password);
}

// Defined here because destroying client_ needs the complete httplib::Client, which the header
// only declares.
HttpCollector::~HttpCollector() = default;

CollectorAnswer HttpCollector::post(const std::string& body) {
    CollectorAnswer answer;
    if (cancelled_) return answer;
    // With a timeout of 5 seconds the whole exchange may take 20.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::microseconds(static_cast<int64_t>(4 * timeoutSeconds_ * 1e6));
    bool tooMuch = false;
    httplib::Request request;
    request.method = "POST";
    request.path = target_;
    request.body = body;
    request.set_header("Content-Type", "application/x-ndjson");
    request.content_receiver = [&](const char* data, size_t length, uint64_t, uint64_t) {
        if (cancelled_ || std::chrono::steady_clock::now() > deadline) return false;
        if (answer.body.size() + length > kMaxReplyBytes) {
            tooMuch = true;
            return false;
        }
        answer.body.append(data, length);
        return true;
    };
    request.progress = [&](uint64_t, uint64_t) { return !cancelled_ && std::chrono::steady_clock::now() <= deadline; };
    httplib::Response response;
    httplib::Error error = httplib::Error::Success;
    bool sent = false;
    {
        // The reading callbacks above only see the body; the headers, and a connection that takes
        // its time, are cut off here.
        const Watchdog watchdog(deadline, [this] { client_->stop(); });
        sent = client_->send(request, response, error);
    }
    // A new answer is returned, so a body received only in part does not reach the caller.
    if (!sent || tooMuch) return CollectorAnswer{};
    answer.status = response.status;
    answer.retryAfter = response.get_header_value("Retry-After");
    if (answer.retryAfter.size() > 32) answer.retryAfter.clear();
    return answer;
}

void HttpCollector::cancel() {
    // Set before the stop, so that callbacks still running see it. It is not cleared again: later
    // posts return at once.
    cancelled_ = true;
    client_->stop();
}

}  // namespace engine
#endif

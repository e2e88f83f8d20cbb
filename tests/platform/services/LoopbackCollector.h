#pragma once
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace pawmend::testing {

// A collector in the test process, on a free loopback port: cpp-httplib's server taking POSTs to
// /events. Each batch is answered by the next scripted answer (then by `afterScript`): it may
// take the batch, fail, stall until the collector is released, or take only part of it. Every
// event id received is kept, with how often it came.
class LoopbackCollector {
public:
    enum class Kind { Take, Fail, Stall, Partial, HugeBody };
    struct Answer {
        Kind kind = Kind::Take;
        int status = 200;
        std::string retryAfter;
        size_t partial = 0;
    };
    static Answer take() { return {}; }
    static Answer fail(int status, std::string retryAfter = "") {
        return {Kind::Fail, status, std::move(retryAfter), 0};
    }
    static Answer stall() { return {Kind::Stall, 200, "", 0}; }
    static Answer partial(size_t count) { return {Kind::Partial, 200, "", count}; }
    static Answer hugeBody() { return {Kind::HugeBody, 200, "", 0}; }

    // `handler` runs on the server's thread before each answer (a test may kill a process there).
    // Set under the collector's lock: the server's thread reads it for every batch.
    void onBatch(std::function<void(size_t batchIndex)> handler) {
        std::lock_guard<std::mutex> lock(mutex_);
        onBatch_ = std::move(handler);
    }
    // Any batch holding one of `ids` is answered with `status` and nothing of it is taken (a
    // collector that cannot store those events), whatever the script says.
    void refuse(std::set<std::string> ids, int status) {
        std::lock_guard<std::mutex> lock(mutex_);
        refused_ = std::move(ids);
        refusedStatus_ = status;
    }

    LoopbackCollector() {
        server_.set_keep_alive_max_count(1);  // no connection outlives its answer: the server stops at once
        server_.Post("/events", [this](const httplib::Request& request, httplib::Response& response) {
            answer(request, response);
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~LoopbackCollector() {
        release();
        server_.stop();
        thread_.join();
    }

    int port() const { return port_; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/events"; }

    void script(std::vector<Answer> answers) {
        std::lock_guard<std::mutex> lock(mutex_);
        script_.assign(answers.begin(), answers.end());
    }
    // Lets every stalled answer go.
    void release() {
        std::lock_guard<std::mutex> lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }
    // How often each id was taken (events in answers that took nothing are not counted).
    std::map<std::string, int> taken() {
        std::lock_guard<std::mutex> lock(mutex_);
        return taken_;
    }
    size_t batches() {
        std::lock_guard<std::mutex> lock(mutex_);
        return batches_;
    }
    std::vector<std::string> authorizations() {
        std::lock_guard<std::mutex> lock(mutex_);
        return authorizations_;
    }
    std::vector<std::string> contentTypes() {
        std::lock_guard<std::mutex> lock(mutex_);
        return contentTypes_;
    }
    // Blocks until `count` distinct ids were taken, or `seconds` passed; false then.
    bool waitForIds(size_t count, double seconds) {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return taken_.size() >= count; });
    }

private:
    void answer(const httplib::Request& request, httplib::Response& response) {
        std::unique_lock<std::mutex> lock(mutex_);
        const size_t index = batches_++;
        contentTypes_.push_back(request.get_header_value("Content-Type"));
        authorizations_.push_back(request.get_header_value("Authorization"));
        Answer next;
        if (!script_.empty()) {
            next = script_.front();
            script_.pop_front();
        }
        if (onBatch_) {
            const std::function<void(size_t)> handler = onBatch_;
            lock.unlock();
            handler(index);
            lock.lock();
        }
        std::vector<std::string> ids;
        std::istringstream lines(request.body);
        for (std::string line; std::getline(lines, line);)
            ids.push_back(nlohmann::json::parse(line).at("id").get<std::string>());
        for (const std::string& id : ids) {
            if (refused_.count(id) == 0) continue;
            next = fail(refusedStatus_);
            break;
        }
        size_t keep = 0;
        switch (next.kind) {
            case Kind::Take:
                keep = ids.size();
                break;
            case Kind::Partial:
                keep = std::min(next.partial, ids.size());
                response.set_content("{\"accepted\": " + std::to_string(keep) + "}", "application/json");
                break;
            case Kind::Fail:
                response.status = next.status;
                if (!next.retryAfter.empty()) response.set_header("Retry-After", next.retryAfter);
                break;
            case Kind::Stall:
                changed_.wait(lock, [&] { return released_; });
                return;
            case Kind::HugeBody:
                response.set_content(std::string(size_t{200} << 10, 'x'), "text/plain");
                break;
        }
        for (size_t i = 0; i < keep; ++i) ++taken_[ids[i]];
        changed_.notify_all();
    }

    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Answer> script_;
    std::function<void(size_t)> onBatch_;
    std::set<std::string> refused_;
    int refusedStatus_ = 400;
    std::map<std::string, int> taken_;
    std::vector<std::string> contentTypes_;
    std::vector<std::string> authorizations_;
    size_t batches_ = 0;
    bool released_ = false;
};

// A listening socket on a free loopback port; sets `port`.
inline int listenOnLoopback(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    port = ntohs(address.sin_port);
    ::listen(fd, 4);
    return fd;
}

// Answers each request with a reply that comes one header byte at a time, `interval` seconds
// apart, each within the client's timeout, and is whole only after `bytes` of them; it stops when
// the client hangs up.
class DrippingCollector {
public:
    DrippingCollector(size_t bytes, double interval) : bytes_(bytes), interval_(interval) {
        fd_ = listenOnLoopback(port_);
        thread_ = std::thread([this] { serve(); });
    }
    ~DrippingCollector() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/events"; }
    // Header bytes sent so far, and whether a whole reply went out.
    size_t dripped() {
        std::lock_guard<std::mutex> lock(mutex_);
        return dripped_;
    }
    bool finished() {
        std::lock_guard<std::mutex> lock(mutex_);
        return finished_;
    }

private:
    void serve() {
        while (true) {
            const int client = ::accept(fd_, nullptr, nullptr);
            if (client < 0) return;
            char buffer[4096];
            (void)::recv(client, buffer, sizeof buffer, 0);
            const std::string reply = "HTTP/1.1 200 OK\r\nX-Drip: " + std::string(bytes_, 'x') +
                                      "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            bool whole = true;
            for (size_t i = 0; i < reply.size(); ++i) {
                if (::send(client, reply.data() + i, 1, MSG_NOSIGNAL) != 1) {
                    whole = false;
                    break;
                }
                std::unique_lock<std::mutex> lock(mutex_);
                ++dripped_;
                if (i + 1 < reply.size() && i >= 20 &&
                    changed_.wait_for(lock, std::chrono::duration<double>(interval_), [&] { return stopping_; })) {
                    whole = false;
                    break;
                }
            }
            {
                std::lock_guard<std::mutex> lock(mutex_);
                finished_ = finished_ || whole;
            }
            ::close(client);
        }
    }

    size_t bytes_;
    double interval_;
    int fd_ = -1;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable changed_;
    size_t dripped_ = 0;
    bool finished_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

// Answers every connection with bytes that are not HTTP, then hangs up.
class GarbageCollector {
public:
    GarbageCollector() {
        fd_ = listenOnLoopback(port_);
        thread_ = std::thread([this] {
            while (true) {
                const int client = ::accept(fd_, nullptr, nullptr);
                if (client < 0) return;
                char buffer[4096];
                (void)::recv(client, buffer, sizeof buffer, 0);
                static constexpr char kGarbage[] = "\x16\x03\x01 not http at all\r\n\r\n\xff\xfe";
                (void)::send(client, kGarbage, sizeof kGarbage - 1, MSG_NOSIGNAL);
                ::close(client);
            }
        });
    }
    ~GarbageCollector() {
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/events"; }

private:
    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
};

}  // namespace pawmend::testing

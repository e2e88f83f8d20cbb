#include "platform/services/EventFileWriter.h"

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/services/EventFile.h"

namespace engine {

std::unique_ptr<EventFileWriter> EventFileWriter::open(const std::filesystem::path& directory, std::string* problem) {
    std::optional<std::string> install = installIdIn(directory, problem);
    if (!install) return nullptr;
    const std::filesystem::path path = directory / EventFiles::kEvents;
    std::optional<RecoveredEvents> recovered = recoverEventFile(path, problem);
    if (!recovered) return nullptr;
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        *problem = path.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    std::unique_ptr<EventFileWriter> writer(new EventFileWriter());
    writer->path_ = path;
    writer->installId_ = *install;
    writer->lastSequence_ = recovered->lastSequence;
    writer->fd_ = fd;
    writer->size_ = recovered->size;
    writer->thread_ = std::thread([w = writer.get()] { w->run(); });
    return writer;
}

EventFileWriter::~EventFileWriter() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
    if (fd_ >= 0) ::close(fd_);
}

void EventFileWriter::append(std::string line) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(std::move(line));
        ++queued_;
    }
    wake_.notify_one();
}

void EventFileWriter::flush() {
    std::unique_lock<std::mutex> lock(mutex_);
    const uint64_t target = queued_;
    drained_.wait(lock, [&] { return writtenCount_ >= target; });
}

std::string EventFileWriter::takeProblem() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (problem_.empty() || problemReported_) return "";
    problemReported_ = true;
    return problem_;
}

void EventFileWriter::run() {
    std::vector<std::string> batch;
    std::string bytes;
    while (true) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (queue_.empty() && stopping_) return;
            batch.swap(queue_);
        }
        bytes.clear();
        for (const std::string& line : batch) bytes += line;
        size_t done = 0;
        std::string failure;
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                failure = path_.string() + ": " + std::strerror(errno);
                break;
            }
            done += static_cast<size_t>(n);
        }
        if (failure.empty()) ::fdatasync(fd_);
        size_ += done;
        if (written_) written_(size_);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            writtenCount_ += batch.size();
            if (!failure.empty() && problem_.empty()) problem_ = failure;
        }
        drained_.notify_all();
        batch.clear();
    }
}

}  // namespace engine
#endif

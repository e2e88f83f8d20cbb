/*
 * Takes event lines from the caller's thread and writes them to events.jsonl on a background
 * thread. open cuts off torn last lines, works out the last number given and starts the thread;
 * append fills queue_, and run swaps the whole queue out, rotates the file if that is due and
 * writes the lines as one batch. mutex_ guards the queue, the counters and the problem text, while
 * fd_, size_, lastWritten_ and previousLast_ belong to the thread once it runs, so the disk work
 * needs no lock on mutex_.
 */
#include "platform/services/EventFileWriter.h"

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <algorithm>
#include <cstdio>

#include "platform/file/FileWrite.h"
#include "platform/services/EventFile.h"
#include "platform/services/EventOutbox.h"

namespace engine {

namespace {

int openForAppending(const std::filesystem::path& path, std::string* problem = nullptr) {
    return openFileForWriting(path, FileWriteMode::Append, problem, /*followLinks=*/false);
}

}  // namespace

// The files are recovered before events.jsonl is opened, because a line appended after a torn one
// would run into it and spoil both. `problem` must point to a string, as failures are written
// through it.
std::unique_ptr<EventFileWriter> EventFileWriter::open(const std::filesystem::path& directory, std::string* problem,
                                                       EventFileLimits limits, std::shared_ptr<EventFileShare> share) {
    std::optional<std::string> install = installIdIn(directory, problem);
    if (!install) return nullptr;
    const std::filesystem::path path = directory / EventFiles::kEvents;
    std::optional<RecoveredEvents> previous = recoverEventFile(directory / EventFiles::kPrevious, problem);
    if (!previous) return nullptr;
    std::optional<RecoveredEvents> recovered = recoverEventFile(path, problem);
    if (!recovered) return nullptr;
    std::string outboxProblem;  // the delivery reports it
    const uint64_t delivered = EventOutbox::read(directory, &outboxProblem);
    std::string why;
    const int fd = openForAppending(path, &why);
    if (fd < 0) {
        *problem = path.string() + ": " + why;
        return nullptr;
    }
    std::unique_ptr<EventFileWriter> writer(new EventFileWriter());
    writer->path_ = path;
    writer->installId_ = *install;
    // Numbers are never given twice, even when a file was removed: ids stay unique.
    writer->lastSequence_ = std::max({recovered->lastSequence, previous->lastSequence, delivered});
    writer->fd_ = fd;
    writer->size_ = recovered->size;
    writer->limits_ = limits;
    writer->share_ = std::move(share);
    writer->lastWritten_ = recovered->size ? recovered->lastSequence : 0;
    writer->previousLast_ = previous->size ? previous->lastSequence : 0;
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
    // Waits on a count because run empties the queue before it writes. With 10 lines queued so far
    // the target is 10, and later lines do not prolong the wait. Failed and dropped batches are
    // counted too, so a full file does not block the caller.
    const uint64_t target = queued_;
    drained_.wait(lock, [&] { return writtenCount_ >= target; });
}

uint64_t EventFileWriter::dropped() {
    std::lock_guard<std::mutex> lock(mutex_);
    return dropped_;
}

std::string EventFileWriter::takeProblem() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (problem_.empty() || problemReported_) return "";
    problemReported_ = true;
    return problem_;
}

void EventFileWriter::rotateIfTaken() {
    std::unique_lock<std::mutex> files;
    if (share_) files = std::unique_lock<std::mutex>(share_->files);
    // The rename replaces the old events.1.jsonl, so its last event must have been taken. If that
    // file ends at 40 and events.jsonl at 80, the rename waits for `delivered` to reach 40;
    // previousLast_ then becomes 80, which the next rotation waits for.
    const bool previousTaken = !share_ || !share_->delivering || previousLast_ <= share_->delivered;
    if (!previousTaken) return;
    const std::filesystem::path previous = path_.parent_path() / EventFiles::kPrevious;
    if (std::rename(path_.c_str(), previous.c_str()) != 0) return;  // stays as it is: tried again next batch
    const int fd = openForAppending(path_);
    syncDirectory(path_.parent_path());
    if (fd < 0) {
        // Undoes the rename. fd_ still refers to the same open file, so writing goes on as if no
        // rotation had been tried.
        std::rename(previous.c_str(), path_.c_str());
        return;
    }
    ::close(fd_);
    fd_ = fd;
    size_ = 0;
    previousLast_ = lastWritten_;
}

void EventFileWriter::writeBatch(const std::string& bytes, std::string& failure) {
    size_t done = 0;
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
    // Counted after a failure too: the bytes written before it are in the file and use up its
    // limits.
    size_ += done;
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
        if (size_ >= limits_.rotateBytes) rotateIfTaken();
        std::string failure;
        // Tested after the rotation, which sets size_ to 0, so only a file that could not be
        // renamed is found full. The batch's own size is not considered, so the file may pass
        // either limit by one batch.
        const bool full = size_ >= limits_.fullBytes;
        if (full) {
            failure = path_.string() +
                      ": full while the collector has not taken the events before; new events are not recorded";
        } else {
            bytes.clear();
            for (const std::string& line : batch) bytes += line;
            writeBatch(bytes, failure);
            if (failure.empty() && !batch.empty()) {
                if (std::optional<uint64_t> last = sequenceOfLine(batch.back())) lastWritten_ = *last;
            }
        }
        if (written_) written_(size_);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            writtenCount_ += batch.size();
            if (full) dropped_ += batch.size();
            if (!failure.empty() && problem_.empty()) problem_ = failure;
        }
        drained_.notify_all();
        batch.clear();
    }
}

}  // namespace engine
#endif

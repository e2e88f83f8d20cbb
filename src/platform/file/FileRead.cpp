/*
 * Loads a regular file into memory within a byte limit, or returns a status with a short reason.
 * readFile opens the path once, then checks and reads through that same descriptor, so the file
 * checked is the file read even if the path is replaced meanwhile. The helpers at the end supply
 * the wording for messages.
 */
#include "platform/file/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {

namespace {

FileRead failure(FileReadStatus status, std::string problem) {
    FileRead read;
    read.status = status;
    read.problem = std::move(problem);
    return read;
}

std::string tooLarge(size_t maxBytes) { return "the file is larger than " + describeByteCount(maxBytes); }

// Closes the descriptor on every way out.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would close the same descriptor twice.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

FileRead readFile(const std::string& path, size_t maxBytes) {
    // O_NOCTTY keeps a terminal at this path from becoming the process's controlling terminal, and
    // O_CLOEXEC keeps the descriptor out of programs started with exec.
    const Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        // ENOTDIR means that a part of the path before the last is not a directory, so nothing can
        // exist there either.
        if (errno == ENOENT || errno == ENOTDIR) return failure(FileReadStatus::Missing, "no such file");
        return failure(FileReadStatus::Unreadable, std::string("cannot open the file: ") + std::strerror(errno));
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        return failure(FileReadStatus::Unreadable, std::string("cannot read the file: ") + std::strerror(errno));
    }
    if (!S_ISREG(info.st_mode)) return failure(FileReadStatus::NotRegular, notRegularFile(info.st_mode));
    if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > maxBytes) {
        return failure(FileReadStatus::TooLarge, tooLarge(maxBytes));
    }

    FileRead read;
    read.status = FileReadStatus::Read;
    // The reported size only sets the initial capacity; the loop reads to the real end of the
    // file.
    read.bytes.reserve(static_cast<size_t>(info.st_size));
    char buffer[16384];
    while (read.bytes.size() <= maxBytes) {
        // Asks for up to one byte past the limit. With a limit of 10 and 10 bytes read, it asks
        // for 1 more: getting none proves the file fits, while getting one makes the size 11 and
        // ends the loop as too large.
        const size_t wanted = std::min(sizeof buffer, maxBytes + 1 - read.bytes.size());
        const ssize_t count = ::read(fd.get(), buffer, wanted);
        // A signal interrupted the read before it got data, so it is tried again.
        if (count < 0 && errno == EINTR) continue;
        if (count < 0)
            return failure(FileReadStatus::Unreadable, std::string("cannot read the file: ") + std::strerror(errno));
        // End of file is the only way to succeed.
        if (count == 0) return read;
        read.bytes.append(buffer, static_cast<size_t>(count));
    }
    return failure(FileReadStatus::TooLarge, tooLarge(maxBytes));
}

std::string notRegularFile(mode_t mode) {
    if (S_ISDIR(mode)) return "not a regular file but a directory";
    if (S_ISFIFO(mode)) return "not a regular file but a named pipe";
    if (S_ISCHR(mode)) return "not a regular file but a character device";
    if (S_ISBLK(mode)) return "not a regular file but a block device";
    if (S_ISSOCK(mode)) return "not a regular file but a socket";
    return "not a regular file";
}

std::string describeByteCount(size_t bytes) {
    constexpr size_t kKiB = 1024;
    constexpr size_t kMiB = kKiB * kKiB;
    // A larger unit is used only when it divides evenly: 2048 gives "2 KiB", but 1536 stays "1536
    // bytes".
    if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
    if (bytes >= kKiB && bytes % kKiB == 0) return std::to_string(bytes / kKiB) + " KiB";
    return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

}  // namespace engine

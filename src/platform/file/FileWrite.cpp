/*
 * Opens regular files for writing and reports failures of opening, writing, syncing and closing as
 * text. openFileForWriting checks the path before opening it and the descriptor afterwards, and
 * OutputFile then owns that descriptor, with -1 meaning none. writeWholeFile chains open, write
 * and close. The `problem` pointers may be null. A caller that needs the data on disk calls sync
 * before close, since close gives up the descriptor.
 */
#include "platform/file/FileWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/file/FileRead.h"

namespace engine {

namespace {

std::string openProblem(int error) {
    if (error == ENXIO) return "not a regular file but a named pipe";  // without a reader
    if (error == ELOOP) return "not a regular file but a symbolic link";
    if (error == EISDIR) return "not a regular file but a directory";
    return std::string("cannot open the file: ") + std::strerror(error);
}

}  // namespace

int openFileForWriting(const std::filesystem::path& path, FileWriteMode mode, std::string* problem, bool followLinks) {
    auto fail = [&](std::string what) {
        if (problem) *problem = std::move(what);
        return -1;
    };
    struct stat before {};
    // lstat describes a link itself, stat what it points to. Failure is not an error yet: the file
    // may simply not exist, and other trouble shows up at the open.
    const int found = followLinks ? ::stat(path.c_str(), &before) : ::lstat(path.c_str(), &before);
    if (found == 0) {
        if (!followLinks && S_ISLNK(before.st_mode)) return fail("not a regular file but a symbolic link");
        if (!S_ISREG(before.st_mode)) return fail(notRegularFile(before.st_mode));
    }
    int flags = O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    // Replace empties the file at the open, before anything is written; Append makes each write go
    // to the current end.
    flags |= mode == FileWriteMode::Append ? O_APPEND : O_TRUNC;
    if (!followLinks) flags |= O_NOFOLLOW;
    // A non-regular file put there since the check must not be emptied or waited on: the open is
    // non-blocking, and O_TRUNC does nothing to a pipe or a device.
    const int fd = ::open(path.c_str(), flags, 0644);
    if (fd < 0) return fail(openProblem(errno));
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        // `opened` starts zeroed, so if fstat fails the message is the plain "not a regular file".
        const mode_t kind = opened.st_mode;
        ::close(fd);
        return fail(notRegularFile(kind));
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // Blocking again by now, as non-blocking mode was for the open alone. The caller must close
    // it.
    return fd;
}

// One write may take only part: if 4 of 10 bytes go through, the loop goes on with the other 6.
// Empty input succeeds without a write. On failure errno holds the reason, and earlier parts may
// already be in the file.
bool writeAllBytes(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = ::write(fd, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return false;
        if (count == 0) {
            // A count of 0 sets no errno, so one is supplied for the caller's message; going on
            // could loop forever.
            errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(count));
    }
    return true;
}

// Flushes the directory's entries, so that a file created or renamed in it can still be found
// after a crash. Best effort: failures are not reported.
void syncDirectory(const std::filesystem::path& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::optional<OutputFile> OutputFile::open(const std::filesystem::path& path, FileWriteMode mode, std::string* problem,
                                           bool followLinks) {
    const int fd = openFileForWriting(path, mode, problem, followLinks);
    if (fd < 0) return std::nullopt;
    return OutputFile(fd);
}

// Leaves -1 behind, so the moved-from object closes nothing.
OutputFile::OutputFile(OutputFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept {
    // Without this test, self-assignment would close the descriptor and then keep its number.
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

// Drops the result of closing; a caller that must know calls close() first.
OutputFile::~OutputFile() {
    if (fd_ >= 0) ::close(fd_);
}

bool OutputFile::write(std::string_view bytes, std::string* problem) {
    if (fd_ >= 0 && writeAllBytes(fd_, bytes)) return true;
    // Without a descriptor no system call was made, so errno would be unrelated and EBADF stands
    // in.
    if (problem) *problem = std::string("cannot write the file: ") + std::strerror(fd_ >= 0 ? errno : EBADF);
    return false;
}

bool OutputFile::sync(std::string* problem) {
    if (fd_ >= 0 && ::fsync(fd_) == 0) return true;
    if (problem) *problem = std::string("cannot write the file: ") + std::strerror(fd_ >= 0 ? errno : EBADF);
    return false;
}

bool OutputFile::close(std::string* problem) {
    // Closing again, or after a move, counts as success.
    if (fd_ < 0) return true;
    // fd_ is cleared whatever the result, because the number may be reused at once and a second
    // close could hit another file.
    const int result = ::close(std::exchange(fd_, -1));
    if (result == 0) return true;
    if (problem) *problem = std::string("cannot write the file: ") + std::strerror(errno);
    return false;
}

bool writeWholeFile(const std::filesystem::path& path, std::string_view bytes, std::string* problem) {
    std::string what;
    std::optional<OutputFile> file = OutputFile::open(path, FileWriteMode::Replace, &what);
    // Stops at the first failure, with its reason in `what`. The close is checked too, as some
    // file systems report a failed write only then. After a failed write the old content is
    // already gone.
    if (!file || !file->write(bytes, &what) || !file->close(&what)) {
        if (problem) *problem = path.string() + ": " + what;
        return false;
    }
    return true;
}

}  // namespace engine

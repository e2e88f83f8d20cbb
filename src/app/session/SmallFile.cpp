/*
 * Checks type and size on the open descriptor before reading, so a refused file leaves `text`
 * untouched.
 */
#include "app/session/SmallFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool readSmallFile(const std::string& path, size_t limit, std::string& text, std::string* problem) {
    auto fail = [&](const std::string& why) {
        if (problem) *problem = path + ": " + why;
        return false;
    };
    // Non-blocking, so a FIFO given by mistake cannot hang the open; then only a regular file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return fail("cannot open it");
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail("not a regular file");
    }
    if (static_cast<unsigned long long>(info.st_size) > limit) {
        ::close(fd);
        return fail("larger than " + std::to_string(limit) + " bytes");
    }
    // The size is fixed here: bytes appended to the file later are not read, which keeps `text`
    // within `limit`.
    text.assign(static_cast<size_t>(info.st_size), '\0');
    size_t done = 0;
    // One read may return fewer bytes than asked for, so the next goes on from `done`.
    while (done < text.size()) {
        const ssize_t got = ::read(fd, text.data() + done, text.size() - done);
        if (got <= 0) break;
        done += static_cast<size_t>(got);
    }
    ::close(fd);
    text.resize(done);
    return true;
}

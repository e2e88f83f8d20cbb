/*
 * Restores what a new run needs from the data directory: the last event number in an event file,
 * and the install's id. recoverEventFile reads only the end of the file, cuts off an unfinished
 * last line and searches backwards with sequenceOfLine. installIdIn reuses a valid stored id or
 * puts a new one in its place. On failure both return nothing and write to `problem`, which must
 * therefore not be null.
 */
#include "platform/services/EventFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/file/FileRead.h"
#include "platform/file/FileWrite.h"
#include "platform/services/EventRecorder.h"

namespace engine {

namespace {

std::string systemError(const std::string& what) { return what + ": " + std::strerror(errno); }

}  // namespace

std::optional<uint64_t> sequenceOfLine(std::string_view line) {
    static constexpr std::string_view kKey = "\"seq\":";
    const size_t at = line.find(kKey);
    if (at == std::string_view::npos) return std::nullopt;
    uint64_t value = 0;
    size_t i = at + kKey.size();
    const size_t begin = i;
    // Nineteen digits at most, since even nineteen nines fit in 64 bits and the sum cannot
    // overflow.
    while (i < line.size() && line[i] >= '0' && line[i] <= '9' && i - begin < 19) {
        value = value * 10 + static_cast<uint64_t>(line[i] - '0');
        ++i;
    }
    // The digits must follow the colon directly: `"seq":42` gives 42, while a quoted number or a
    // space before it gives none.
    if (i == begin) return std::nullopt;
    return value;
}

std::optional<RecoveredEvents> recoverEventFile(const std::filesystem::path& file, std::string* problem) {
    RecoveredEvents found;
    const int fd = ::open(file.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        // A missing file is no failure: the result keeps its defaults.
        if (errno == ENOENT) return found;
        if (errno == EISDIR || errno == ELOOP)
            *problem = file.string() + (errno == EISDIR ? ": not a regular file but a directory"
                                                        : ": not a regular file but a symbolic link");
        else
            *problem = systemError(file.string());
        return std::nullopt;
    }
    struct stat status {};
    // Checked on the open descriptor, so it holds for the very file that is read and cut below.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        *problem = file.string() + ": not a regular file";
        ::close(fd);
        return std::nullopt;
    }
    const auto size = static_cast<uint64_t>(status.st_size);
    const uint64_t tailBytes = std::min<uint64_t>(size, EventFiles::kTailBytes);
    std::string tail(static_cast<size_t>(tailBytes), '\0');
    const off_t tailStart = static_cast<off_t>(size - tailBytes);
    const ssize_t got = tailBytes ? ::pread(fd, tail.data(), tail.size(), tailStart) : 0;
    if (got != static_cast<ssize_t>(tailBytes)) {
        *problem = file.string() + ": cannot read its end";
        ::close(fd);
        return std::nullopt;
    }
    found.size = size;
    if (!tail.empty() && tail.back() != '\n') {
        const size_t lastNewline = tail.rfind('\n');
        // For a file of 1000 bytes and a tail of 100 whose last newline is at index 79, 900 + 79 +
        // 1 = 980 bytes are kept.
        const uint64_t keep = lastNewline == std::string::npos ? size - tailBytes : size - tailBytes + lastNewline + 1;
        if (::ftruncate(fd, static_cast<off_t>(keep)) != 0) {
            *problem = systemError(file.string() + ": cannot cut off its torn last line");
            ::close(fd);
            return std::nullopt;
        }
        // The tail is cut like the file, so it is now empty or ends in a newline, as the search
        // below requires.
        tail.resize(lastNewline == std::string::npos ? 0 : lastNewline + 1);
        found.size = keep;
        found.tornLineCut = true;
    }
    ::close(fd);
    // The last line with a number, from the end.
    size_t end = tail.size();
    while (end > 0) {
        const size_t lineEnd = end - 1;  // the newline
        // The test for 0 keeps `lineEnd - 1` from wrapping round to a search of the whole tail. In
        // "a\nb\n" the first round has lineEnd 3, finds the newline at 1 and reads "b" from 2.
        const size_t previous = lineEnd == 0 ? std::string::npos : tail.rfind('\n', lineEnd - 1);
        const size_t begin = previous == std::string::npos ? 0 : previous + 1;
        if (std::optional<uint64_t> sequence = sequenceOfLine(std::string_view(tail).substr(begin, lineEnd - begin))) {
            found.lastSequence = *sequence;
            return found;
        }
        end = begin;
    }
    // Without a number in the tail, the size in bytes serves as the last number: it is not below
    // the count of lines, and an empty file gives 0.
    found.lastSequence = found.size;
    return found;
}

bool isInstallId(std::string_view text) {
    return text.size() == 16 && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

std::optional<std::string> installIdIn(const std::filesystem::path& directory, std::string* problem) {
    const std::filesystem::path path = directory / EventFiles::kInstall;
    FileRead read = readFile(path.string(), 64);
    // A file that cannot be read or holds no valid id falls through to a new id, which replaces
    // it.
    if (read.ok()) {
        std::string text = read.bytes;
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        if (isInstallId(text)) return text;
    }
    const std::string id = EventRecorder::randomHexId();
    const std::filesystem::path temporary = directory / (std::string(EventFiles::kInstall) + ".tmp");
    {
        std::string why;
        std::optional<OutputFile> out = OutputFile::open(temporary, FileWriteMode::Replace, &why, false);
        // Synced before the rename below, so the final name does not come to stand for contents
        // that have not reached the disk.
        if (!out || !out->write(id + "\n", &why) || !out->sync(&why) || !out->close(&why)) {
            *problem = temporary.string() + ": " + why;
            return std::nullopt;
        }
    }
    std::error_code error;
    // The rename swaps the file in one step, so a crash leaves the old file or the new one, not
    // half an id.
    std::filesystem::rename(temporary, path, error);
    if (error) {
        *problem = path.string() + ": " + error.message();
        return std::nullopt;
    }
    return id;
}

}  // namespace engine

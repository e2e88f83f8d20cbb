/*
 * Collects a batch from the older file and then the newer one, with a remembered place in each so
 * that a call can start past lines already dealt with. next() notes where each line of the batch
 * ends, and taken() turns the end of the last accepted line into that file's new place; without it
 * the next call starts at the same lines again. A place counts for one device and inode, so a file
 * renamed by rotation is read from its start under its new name.
 */
#include "platform/services/EventBatchReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/services/EventFile.h"

namespace engine {

namespace {

constexpr size_t kChunkBytes = size_t{64} << 10;

}  // namespace

EventBatchReader::Batch EventBatchReader::next(uint64_t after, size_t maxLines, size_t maxBytes) {
    Batch batch;
    ends_.clear();
    for (size_t file = 0; file < places_.size() && batch.sequences.size() < maxLines; ++file)
        readFile(file, after, maxLines, maxBytes, batch);
    return batch;
}

void EventBatchReader::taken(size_t accepted) {
    if (accepted == 0 || accepted > ends_.size()) return;
    const LineEnd& end = ends_[accepted - 1];
    places_[end.file] = end.place;
}

void EventBatchReader::readFile(size_t file, uint64_t after, size_t maxLines, size_t maxBytes, Batch& batch) {
    const std::filesystem::path path = directory_ / (file == 0 ? EventFiles::kPrevious : EventFiles::kEvents);
    // O_NONBLOCK keeps open() from hanging on a FIFO of this name, which the S_ISREG test then
    // turns away.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return;
    }
    const auto size = static_cast<uint64_t>(status.st_size);
    Place& known = places_[file];
    Place skipped{true, status.st_dev, status.st_ino, 0, after};  // the lines passed over from the start
    // An old place is of use only if no line before it is newer than `after` and the file has not
    // become shorter; otherwise the scan starts at 0.
    if (known.valid && known.device == status.st_dev && known.inode == status.st_ino && known.offset <= size &&
        known.sequence <= after)
        skipped.offset = known.offset;
    bool onlySkipped = true;
    std::string chunk(kChunkBytes, '\0');
    std::string line;
    bool overlong = false;  // passing over the rest of a line longer than kMaxLineBytes
    uint64_t offset = skipped.offset;
    while (offset < size && batch.sequences.size() < maxLines) {
        const ssize_t got = ::pread(fd, chunk.data(), chunk.size(), static_cast<off_t>(offset));
        if (got <= 0) break;
        size_t begin = 0;
        bool full = false;
        for (size_t i = 0; i < static_cast<size_t>(got) && !full; ++i) {
            if (chunk[i] != '\n') continue;
            const uint64_t lineEnd = offset + i + 1;
            if (!overlong) line.append(chunk, begin, i + 1 - begin);
            begin = i + 1;
            const std::optional<uint64_t> sequence = overlong ? std::nullopt : sequenceOfLine(line);
            if (sequence && *sequence > after) {
                // The first line goes in whatever its size, as a line over maxBytes would
                // otherwise hold up delivery for good.
                if (!batch.sequences.empty() && batch.body.size() + line.size() > maxBytes) {
                    full = true;
                    break;
                }
                onlySkipped = false;
                batch.body += line;
                batch.sequences.push_back(*sequence);
                ends_.push_back({file, Place{true, status.st_dev, status.st_ino, lineEnd, *sequence}});
                full = batch.sequences.size() >= maxLines;
            } else if (onlySkipped) {
                // Once a line is in the batch the place stays before it, since the collector may
                // still refuse it.
                skipped.offset = lineEnd;
            }
            line.clear();
            overlong = false;
        }
        if (full) break;
        // A line can cross chunks: its start is kept in `line` and the next chunk adds the
        // remainder.
        if (!overlong) line.append(chunk, begin, static_cast<size_t>(got) - begin);
        if (line.size() > kMaxLineBytes) {
            line.clear();
            overlong = true;
        }
        offset += static_cast<uint64_t>(got);
    }
    known = skipped;
    ::close(fd);
}

}  // namespace engine

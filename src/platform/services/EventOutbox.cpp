/*
 * Keeps a single number on disk across restarts. read returns 0 both for a missing file, which is
 * normal and sets no problem, and for an unusable one, which does set it. write fills and syncs a
 * temporary file in the same directory before renaming it, so the final name does not come to
 * stand for contents that are not yet on disk.
 */
#include "platform/services/EventOutbox.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "platform/file/FileRead.h"
#include "platform/file/FileWrite.h"
#include "platform/services/EventFile.h"

namespace engine::EventOutbox {

namespace {

constexpr std::string_view kPrefix = "delivered ";
// Room enough for the longest valid file: the prefix's 10 bytes, 20 digits and a newline make 31.
constexpr size_t kMaxBytes = 64;

}  // namespace

uint64_t read(const std::filesystem::path& directory, std::string* problem) {
    const std::filesystem::path path = directory / EventFiles::kOutbox;
    FileRead file = readFile(path.string(), kMaxBytes);
    if (file.status == FileReadStatus::Missing) return 0;
    std::string_view text = file.bytes;
    if (text.ends_with('\n')) text.remove_suffix(1);
    uint64_t delivered = 0;
    if (file.ok() && text.starts_with(kPrefix)) {
        text.remove_prefix(kPrefix.size());
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), delivered);
        // The number must reach the end of the text: "delivered 42x" stops at the x and is
        // refused, though 42 was parsed. A number too large for 64 bits sets `error`.
        if (!text.empty() && error == std::errc() && end == text.data() + text.size()) return delivered;
    }
    *problem = path.string() + ": " + (file.ok() ? std::string("not of the form \"delivered N\"") : file.problem) +
               "; every recorded event is sent again";
    return 0;
}

bool write(const std::filesystem::path& directory, uint64_t delivered, std::string* problem) {
    const std::filesystem::path path = directory / EventFiles::kOutbox;
    const std::filesystem::path temporary = directory / (std::string(EventFiles::kOutbox) + ".tmp");
    const std::string text = std::string(kPrefix) + std::to_string(delivered) + "\n";
    std::string why;
    const int fd = openFileForWriting(temporary, FileWriteMode::Replace, &why, /*followLinks=*/false);
    if (fd < 0) {
        *problem = temporary.string() + ": " + why;
        return false;
    }
    const bool written = writeAllBytes(fd, text) && ::fsync(fd) == 0;
    // Saved before the close, which may change errno.
    const int writeError = errno;
    ::close(fd);
    if (!written) {
        *problem = temporary.string() + ": " + std::strerror(writeError);
        return false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        *problem = path.string() + ": " + std::strerror(errno);
        return false;
    }
    syncDirectory(directory);  // the rename itself reaches the disk with the directory
    return true;
}

}  // namespace engine::EventOutbox

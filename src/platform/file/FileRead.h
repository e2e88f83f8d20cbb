#pragma once
#include <sys/types.h>

#include <cstddef>
#include <string>

namespace engine {

enum class FileReadStatus {
    Read,        // `bytes` holds the whole file
    Missing,     // nothing at the path
    NotRegular,  // a directory, a named pipe, a device or a socket
    TooLarge,    // more than the limit, by its size or by what reading found
    Unreadable,  // it could not be opened or read (permissions, I/O errors)
};

// What reading one file gave: its bytes, or what is wrong in a few words that follow "<path>: "
// ("no such file", "not a regular file but a directory", "the file is larger than 16 MiB").
struct FileRead {
    FileReadStatus status = FileReadStatus::Missing;
    std::string bytes;
    std::string problem;

    bool ok() const { return status == FileReadStatus::Read; }
};

// Reads the whole file at `path` when it is a regular file of at most `maxBytes` bytes; every
// file the program reads goes through here. The file is opened non-blocking, so a named pipe or
// a device never stalls the open, and checked with fstat before any byte is read; reading stops
// after `maxBytes` + 1 bytes, so a file that grows meanwhile is refused too.
FileRead readFile(const std::string& path, size_t maxBytes);

// What a file of `mode` is when it is not a regular one, for a message: "not a regular file but a
// named pipe".
std::string notRegularFile(mode_t mode);

// A size for messages: "16 MiB", "64 KiB", "300 bytes".
std::string describeByteCount(size_t bytes);

}  // namespace engine

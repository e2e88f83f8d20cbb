#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class FileWriteMode {
    Replace,  // created, or emptied first
    Append,   // created, or written on at its end
};

// Opens `path` for writing so that the open can never block and never writes anywhere but a
// regular file; every file the program writes is opened here. Something already at the path that
// is not a regular file (a named pipe, which a plain open would wait on for a reader for ever, a
// device, a socket, a directory) is refused before it is opened, and what was opened is checked
// again with fstat (the path may have changed in between). The open itself is non-blocking, and
// with `followLinks` false a symbolic link at the path is refused too (the data folder's own
// files). Returns the descriptor (close-on-exec, blocking again once checked), or -1 with
// `problem` set to a few words that follow "<path>: " ("not a regular file but a named pipe",
// "cannot open the file: Permission denied").
int openFileForWriting(const std::filesystem::path& path, FileWriteMode mode, std::string* problem,
                       bool followLinks = true);

// Writes all of `bytes` to `fd` (going on after an interrupted or short write); false, with errno
// set, when it cannot.
bool writeAllBytes(int fd, std::string_view bytes);

// Makes renames and new files in `directory` durable. Best effort: some file systems refuse to
// sync a directory, and the files themselves are synced already.
void syncDirectory(const std::filesystem::path& directory);

// An open file the program writes, closed when it goes.
class OutputFile {
public:
    // See openFileForWriting; none with `problem` when it cannot be opened.
    static std::optional<OutputFile> open(const std::filesystem::path& path, FileWriteMode mode, std::string* problem,
                                          bool followLinks = true);
    OutputFile(OutputFile&& other) noexcept;
    OutputFile& operator=(OutputFile&& other) noexcept;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile();

    // False, with `problem` ("cannot write the file: No space left on device"), when not all of
    // `bytes` could be written.
    bool write(std::string_view bytes, std::string* problem);
    bool sync(std::string* problem);
    bool close(std::string* problem);
    bool isOpen() const { return fd_ >= 0; }

private:
    explicit OutputFile(int fd) : fd_(fd) {}
    int fd_ = -1;
};

// Writes `bytes` as the whole file at `path` (replacing it), opened as above; false with
// `problem` ("<path>: not a regular file but a named pipe") when it cannot.
bool writeWholeFile(const std::filesystem::path& path, std::string_view bytes, std::string* problem);

}  // namespace engine

#pragma once
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/TemporaryDirectory.h"

namespace pawmend::testing {

// Things that may stand where the program expects a file it reads: each is made at a path for a
// reader whose limit is `limit` bytes, and is refused with `problem` (after "<path>: ").
struct BadFile {
    const char* what;
    std::function<void(const std::filesystem::path& path, size_t limit)> make;
    std::string problem;  // "%" stands for the limit, as the message writes it
};

inline const std::vector<BadFile>& badFiles() {
    namespace fs = std::filesystem;
    static const std::vector<BadFile> cases = {
        {"a named pipe", [](const fs::path& path, size_t) { ::mkfifo(path.c_str(), 0600); },
         "not a regular file but a named pipe"},
        {"a directory", [](const fs::path& path, size_t) { fs::create_directory(path); },
         "not a regular file but a directory"},
        {"a link to /dev/zero", [](const fs::path& path, size_t) { fs::create_symlink("/dev/zero", path); },
         "not a regular file but a character device"},
        {"a file over the limit",
         [](const fs::path& path, size_t limit) {
             writeTextFile(path, "");
             fs::resize_file(path, limit + 1);  // sparse: nothing of it needs to be read
         },
         "the file is larger than %"},
        {"a missing file", [](const fs::path&, size_t) {}, "no such file"},
    };
    return cases;
}

// The problem of `bad` for a reader whose limit reads as `limit` ("16 MiB").
inline std::string problemFor(const BadFile& bad, const std::string& limit) {
    std::string problem = bad.problem;
    if (const size_t at = problem.find('%'); at != std::string::npos) problem.replace(at, 1, limit);
    return problem;
}

}  // namespace pawmend::testing

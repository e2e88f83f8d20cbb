/*
 * Settles where saved data goes in two steps: a choice made from strings alone, then the
 * file-system work of creating and checking the result. An unset variable and an empty one look
 * the same to the choice, so both fall through to the next source.
 */
#include "platform/store/DataDirectory.h"

#include <cstdlib>
#include <system_error>

#include "platform/log/Log.h"

namespace engine {

namespace {
// The view points into the process environment, not a copy, so it holds only while that variable
// stays unchanged.
std::string_view environment(const char* name) {
    const char* value = std::getenv(name);  // NOLINT(concurrency-mt-unsafe): nothing sets the environment
    return value ? std::string_view(value) : std::string_view();
}
}  // namespace

std::filesystem::path chooseDataDirectory(std::string_view flagDirectory, std::string_view xdgDataHome,
                                          std::string_view home) {
    namespace fs = std::filesystem;
    // Taken as given, with no "pawmend" appended: "saves" stays "saves", relative to the working
    // directory.
    if (!flagDirectory.empty()) return fs::path(flagDirectory);
    // A relative XDG_DATA_HOME is invalid and ignored, as the base-directory convention says.
    if (!xdgDataHome.empty() && fs::path(xdgDataHome).is_absolute()) return fs::path(xdgDataHome) / "pawmend";
    if (!home.empty()) return fs::path(home) / ".local" / "share" / "pawmend";
    return {};
}

std::optional<std::filesystem::path> prepareDataDirectory(std::string_view flagDirectory, Log& log) {
    const std::filesystem::path directory =
        chooseDataDirectory(flagDirectory, environment("XDG_DATA_HOME"), environment("HOME"));
    if (directory.empty()) {
        log.error("store: no data directory (give --data-dir or set HOME); progress is not saved");
        return std::nullopt;
    }
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    // A directory that already exists is no error. If `error` stays clear but the check fails, the
    // message falls back to "not a directory".
    if (error || !std::filesystem::is_directory(directory, error)) {
        log.error("store: cannot create data directory " + directory.string() + ": " +
                  (error ? error.message() : std::string("not a directory")));
        return std::nullopt;
    }
    return directory;
}

}  // namespace engine

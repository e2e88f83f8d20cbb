#include "platform/store/FileStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "platform/file/FileRead.h"
#include "platform/file/FileWrite.h"
#include "platform/log/Log.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

std::string systemError(int error) { return std::strerror(error); }

// Anything but a regular file of at most the store's size counts as damaged.
FileRead readStoreFile(const fs::path& path) { return readFile(path.string(), kMaxStoreTextSize); }

// Moves a damaged file to "<name>.damaged-N" with the first N not yet taken. A hard link plus
// unlink never replaces an existing file; where links are not possible (a directory in the way,
// some file systems) a checked rename does the same for a single process.
std::optional<fs::path> setAside(const fs::path& path) {
    for (int n = 1; n <= 1000; ++n) {
        fs::path candidate = path;
        candidate += ".damaged-" + std::to_string(n);
        if (::link(path.c_str(), candidate.c_str()) == 0) {
            ::unlink(path.c_str());
            return candidate;
        }
        if (errno == EEXIST) continue;
        std::error_code error;
        if (fs::exists(fs::symlink_status(candidate, error))) continue;
        if (::rename(path.c_str(), candidate.c_str()) == 0) return candidate;
        return std::nullopt;
    }
    return std::nullopt;
}

// Whether the damaged file at `path` is still there after another try to move it aside.
bool stillInTheWay(const fs::path& path) {
    std::error_code error;
    if (!fs::exists(fs::symlink_status(path, error))) return false;  // gone: nothing to protect
    return !setAside(path);
}

// "<file> is damaged (reason), kept as <aside>"
std::string describeDamage(const fs::path& path, const std::string& problem, const std::optional<fs::path>& aside) {
    std::string text = path.string() + " is damaged (" + problem + ")";
    text += aside ? ", kept as " + aside->filename().string() : ", could not be moved aside";
    return text;
}

}  // namespace

FileStore::FileStore(std::filesystem::path directory, Log& log)
    : directory_(std::move(directory)),
      mainPath_(directory_ / kFileName),
      backupPath_(fs::path(mainPath_) += ".bak"),
      temporaryPath_(fs::path(mainPath_) += ".tmp"),
      log_(log) {
    load();
}

void FileStore::load() {
    const FileRead main = readStoreFile(mainPath_);
    std::string mainDamage;
    if (main.status != FileReadStatus::Missing) {
        StoreReadResult parsed = main.ok() ? parseStore(main.bytes) : StoreReadResult{};
        if (parsed.ok) {
            values_ = std::move(parsed.values);
            mainHoldsGoodCopy_ = true;
            return;
        }
        const std::string& problem = main.ok() ? parsed.problem : main.problem;
        const std::optional<fs::path> aside = setAside(mainPath_);
        mainStuck_ = !aside;
        mainDamage = describeDamage(mainPath_, problem, aside);
    }

    const FileRead backup = readStoreFile(backupPath_);
    StoreReadResult parsedBackup = backup.ok() ? parseStore(backup.bytes) : StoreReadResult{};
    if (parsedBackup.ok) values_ = std::move(parsedBackup.values);

    // One line for the whole opening, whatever was found.
    if (backup.status == FileReadStatus::Missing) {
        if (!mainDamage.empty()) log_.error("store: " + mainDamage + "; no backup, starting from defaults");
        return;
    }
    if (parsedBackup.ok) {
        if (mainDamage.empty()) {
            log_.info("store: " + mainPath_.string() + " is missing; using the backup");
        } else {
            log_.warning("store: " + mainDamage + "; using the backup");
        }
        return;
    }
    const std::string& problem = backup.ok() ? parsedBackup.problem : backup.problem;
    const std::optional<fs::path> aside = setAside(backupPath_);
    backupStuck_ = !aside;
    const std::string backupDamage = describeDamage(backupPath_, problem, aside);
    if (mainDamage.empty()) {
        log_.warning("store: " + backupDamage + "; starting from defaults");
    } else {
        log_.error("store: " + mainDamage + "; backup " + backupDamage + "; starting from defaults");
    }
}

std::optional<int32_t> FileStore::getInt(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void FileStore::setInt(std::string_view key, int32_t value) {
    if (!isValidStoreKey(key)) {
        log_.error("store: refused a key that is empty, longer than 128 bytes or not visible ASCII");
        return;
    }
    const auto it = values_.find(key);
    if (it != values_.end() && it->second == value && !writeFailing_) return;  // the file has it already
    if (it != values_.end()) {
        it->second = value;
    } else {
        values_.emplace(std::string(key), value);
    }
    writeThrough();
}

void FileStore::remove(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end() && !writeFailing_) return;
    if (it != values_.end()) values_.erase(it);
    writeThrough();
}

bool FileStore::writeThrough() {
    // A damaged main file still in place is never replaced: the values stay in memory. Each write
    // tries again to move it aside (a damaged-N file may have been removed meanwhile).
    if (mainStuck_) mainStuck_ = stillInTheWay(mainPath_);
    if (mainStuck_) {
        reportWriteFailure(mainPath_.string() + " is damaged and could not be moved aside, so it is not replaced");
        return false;
    }
    std::string problem;
    const std::string text = formatStore(values_);

    // 1. The new text, complete and synced, under the temporary name.
    std::string why;
    const int fd = openFileForWriting(temporaryPath_, FileWriteMode::Replace, &why, /*followLinks=*/false);
    if (fd < 0) {
        reportWriteFailure("cannot create " + temporaryPath_.string() + ": " + why);
        return false;
    }
    const std::string_view bytes = text;
    const size_t half = bytes.size() / 2;
    bool written = writeAllBytes(fd, bytes.substr(0, half));
    if (written && !stage(StoreWriteStage::TemporaryPartlyWritten)) {
        ::close(fd);
        return false;
    }
    written = written && writeAllBytes(fd, bytes.substr(half)) && ::fsync(fd) == 0;
    int error = written ? 0 : errno;
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (!written) {
        ::unlink(temporaryPath_.c_str());
        reportWriteFailure("cannot write " + temporaryPath_.string() + ": " + systemError(error));
        return false;
    }
    if (!stage(StoreWriteStage::TemporaryWritten)) return false;

    // 2. The previous good copy becomes the backup. From here until step 3 the main file is
    // missing, and opening then loads the backup: the old values.
    // A main file that went away meanwhile leaves nothing to keep. A damaged backup that could not
    // be moved aside is not replaced either: the main file is then replaced in one rename (step 3),
    // which leaves the old or the new values too, only without a backup of the old ones.
    if (backupStuck_ && mainHoldsGoodCopy_) backupStuck_ = stillInTheWay(backupPath_);
    if (backupStuck_ && mainHoldsGoodCopy_ && !backupStuckReported_) {
        log_.warning("store: " + backupPath_.string() +
                     " is damaged and could not be moved aside, so it is not replaced; saving without a backup");
        backupStuckReported_ = true;
    }
    if (mainHoldsGoodCopy_ && !backupStuck_) {
        if (::rename(mainPath_.c_str(), backupPath_.c_str()) != 0 && errno != ENOENT) {
            problem = "cannot rename " + mainPath_.string() + ": " + systemError(errno);
            ::unlink(temporaryPath_.c_str());
            reportWriteFailure(problem);
            return false;
        }
        mainHoldsGoodCopy_ = false;
        syncDirectory(directory_);
    }
    if (!stage(StoreWriteStage::BackupKept)) return false;

    // 3. The new text becomes the main file.
    if (::rename(temporaryPath_.c_str(), mainPath_.c_str()) != 0) {
        problem = "cannot rename " + temporaryPath_.string() + ": " + systemError(errno);
        ::unlink(temporaryPath_.c_str());
        reportWriteFailure(problem);
        return false;
    }
    mainHoldsGoodCopy_ = true;
    if (!stage(StoreWriteStage::Renamed)) return false;

    // 4. The renames reach the disk.
    syncDirectory(directory_);
    if (!stage(StoreWriteStage::DirectorySynced)) return false;

    if (writeFailing_) log_.info("store: " + mainPath_.string() + " is written again");
    writeFailing_ = false;
    return true;
}

void FileStore::reportWriteFailure(const std::string& problem) {
    if (!writeFailing_) log_.error("store: " + problem + "; the values are kept in memory only");
    writeFailing_ = true;
}

}  // namespace engine

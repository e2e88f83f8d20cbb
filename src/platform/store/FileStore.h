#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/store/KeyValueStore.h"
#include "platform/store/StoreFormat.h"

namespace engine {

class Log;

// The points of a write at which a test may stop it as a crash or power loss would.
enum class StoreWriteStage {
    TemporaryPartlyWritten,  // half of the new text is in the temporary file
    TemporaryWritten,        // the temporary file is complete, flushed and synced
    BackupKept,              // the previous good main file has been renamed to the backup
    Renamed,                 // the temporary file has been renamed over the main file
    DirectorySynced,         // the directory's entries are synced: the write is complete
};

// The persistent store in one small text file (see StoreFormat.h) in a directory:
//   store.txt          the current values
//   store.txt.bak      the previous good copy
//   store.txt.tmp      a write in progress
//   store.txt.damaged-N  damaged files kept aside, never overwritten or deleted
//
// Changes are kept in memory and written by `commit` (the App's, once at the end of a frame, so a
// frame that sets several keys writes the file once), and by the destructor when some are still
// pending. A commit writes every value: the new text goes to the temporary file (synced), the main
// file is renamed to the backup, the temporary file is renamed over the main one and the directory
// is synced. At every point of that order one good copy exists, and a missing main file with a
// present backup loads the backup, so a crash leaves either the old values or all of the new
// ones, never some of a commit's changes without the others.
//
// Opening reads the main file, or the backup when the main file is missing or damaged. A damaged or
// foreign file (or anything but a regular file of at most 1 MiB) is reported in one log line and
// kept aside. A damaged file is never overwritten: while a damaged main file cannot be moved aside
// (all of .damaged-1 to .damaged-1000 taken), writes fail as below; while a damaged backup cannot,
// writes replace the main file without keeping a backup (one warning). A write that fails logs one
// error (until a write succeeds again) and the values stay in memory; the commit after the next
// change tries again. Keys must be valid store keys (isValidStoreKey); others are refused with an
// error. Setting a value the file already holds writes nothing. One process per directory, used
// from one thread.
class FileStore final : public KeyValueStore {
public:
    // Consulted after each stage of a write; returning false stops the write right there, leaving
    // the files as a crash would (tests only).
    using WriteHook = std::function<bool(StoreWriteStage)>;

    // Reads the store in `directory`, which should exist (see prepareDataDirectory). The log must
    // outlive the store.
    FileStore(std::filesystem::path directory, Log& log);
    ~FileStore() override;
    FileStore(const FileStore&) = delete;
    FileStore& operator=(const FileStore&) = delete;

    std::optional<int32_t> getInt(std::string_view key) const override;
    void setInt(std::string_view key, int32_t value) override;
    void remove(std::string_view key) override;
    void commit() override;
    using KeyValueStore::getInt;

    // Whether changes wait for a commit.
    bool pending() const { return pending_; }

    void setWriteHook(WriteHook hook) { hook_ = std::move(hook); }

    const std::filesystem::path& mainPath() const { return mainPath_; }
    const std::filesystem::path& backupPath() const { return backupPath_; }
    const std::filesystem::path& temporaryPath() const { return temporaryPath_; }
    // True while the last write failed, so the file lags behind the values in memory.
    bool writeFailing() const { return writeFailing_; }

    static constexpr std::string_view kFileName = "store.txt";

private:
    void load();
    bool writeThrough();
    bool writeTemporary(const std::string& text, std::string& problem);
    void reportWriteFailure(const std::string& problem);
    bool stage(StoreWriteStage reached) const { return !hook_ || hook_(reached); }

    std::filesystem::path directory_;
    std::filesystem::path mainPath_;
    std::filesystem::path backupPath_;
    std::filesystem::path temporaryPath_;
    Log& log_;
    WriteHook hook_;
    StoreValues values_;
    bool mainHoldsGoodCopy_ = false;  // renaming the main file to the backup keeps a good copy
    // A damaged file that could not be moved aside (every .damaged-N name taken) is never replaced.
    bool mainStuck_ = false;
    bool backupStuck_ = false;
    bool backupStuckReported_ = false;
    bool writeFailing_ = false;
    bool pending_ = false;
};

}  // namespace engine

/*
 * Runs a FileStore on real files in a temporary directory and checks what ends up on disk, in
 * memory and in the log. The shared fixture can open several stores on one directory, so a test
 * changes values through one store and reads them back through a new one. Parameterised fixtures
 * build on it: one stops a write at a chosen stage, one damages the files before a store is
 * opened, and one makes writes fail and then repairs the cause. The order matters there: crash
 * hooks and write faults are set up only once the store is open, while damaged files must be in
 * place before that.
 */
#include "platform/store/FileStore.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "platform/log/Log.h"
#include "platform/store/StoreFormat.h"
#include "platform/store/TemporaryDirectory.h"

namespace {

namespace fs = std::filesystem;
using engine::FileStore;
using engine::LogLevel;
using engine::StoreWriteStage;
using pawmend::testing::readTextFile;
using pawmend::testing::TemporaryDirectory;
using pawmend::testing::writeTextFile;

class FileStoreTest : public ::testing::Test {
protected:
    FileStoreTest() { log.redirect(logs); }

    // Each call builds a new store over the same directory, so what it returns comes from the
    // files and not from an earlier store's memory. An earlier store may still be open.
    std::unique_ptr<FileStore> open() { return std::make_unique<FileStore>(dir.path(), log); }
    fs::path file(const std::string& name) const { return dir.path() / name; }
    fs::path mainFile() const { return file("store.txt"); }
    fs::path backupFile() const { return file("store.txt.bak"); }
    // Counts warnings and errors together, so a test can demand exactly one report whichever of
    // the two it is. Entries of other levels do not count.
    size_t problemsLogged() const { return logs.count(LogLevel::Warning) + logs.count(LogLevel::Error); }

    TemporaryDirectory dir;
    engine::Log log;
    engine::CapturingSink logs;
};

TEST_F(FileStoreTest, ValuesSurviveReopening) {
    {
        // The inner scope destroys this store before the directory is opened again.
        auto store = open();
        EXPECT_FALSE(store->has("CURRENTLEVEL"));
        store->setInt("CURRENTLEVEL", 7);
        store->setInt("LOW", std::numeric_limits<int32_t>::min());
        store->setInt("HIGH", std::numeric_limits<int32_t>::max());
        store->setInt("GONE", 1);
        store->remove("GONE");
        store->setInt("CURRENTLEVEL", 8);
    }
    auto reopened = open();
    EXPECT_EQ(reopened->getInt("CURRENTLEVEL"), 8);
    EXPECT_EQ(reopened->getInt("LOW"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(reopened->getInt("HIGH"), std::numeric_limits<int32_t>::max());
    EXPECT_FALSE(reopened->has("GONE"));
    // The whole file is compared, not just the parsed values, so a removed key or an older value
    // left behind in the text would fail here.
    EXPECT_EQ(readTextFile(mainFile()), engine::formatStore({{"CURRENTLEVEL", 8},
                                                             {"HIGH", std::numeric_limits<int32_t>::max()},
                                                             {"LOW", std::numeric_limits<int32_t>::min()}}));
    EXPECT_FALSE(fs::exists(file("store.txt.tmp")));
    EXPECT_TRUE(logs.entries.empty());
}

TEST_F(FileStoreTest, EachChangeReachesTheFileAtOnceAndTheBackupHoldsThePreviousOne) {
    auto store = open();
    store->setInt("CURRENTLEVEL", 1);
    store->setInt("CURRENTLEVEL", 2);
    EXPECT_EQ(open()->getInt("CURRENTLEVEL"), 2);  // read while the first store is still open
    // The first change has no earlier main file to keep. The second one keeps the file that held 1
    // as the backup and then puts 2 in the main file.
    EXPECT_EQ(engine::parseStore(readTextFile(backupFile())).values, (engine::StoreValues{{"CURRENTLEVEL", 1}}));
    store->remove("CURRENTLEVEL");
    EXPECT_FALSE(open()->has("CURRENTLEVEL"));
}

TEST_F(FileStoreTest, AFreshDirectoryGivesDefaultsQuietlyAndNoFileUntilTheFirstChange) {
    auto store = open();
    EXPECT_FALSE(store->has("CURRENTLEVEL"));
    store->remove("CURRENTLEVEL");  // nothing to remove: nothing to write
    // Neither opening the store nor the remove without effect may create a main, backup or
    // temporary file.
    EXPECT_TRUE(fs::is_empty(dir.path()));
    EXPECT_TRUE(logs.entries.empty());
}

// ---- a crash at any point of a write ----

struct CrashCase {
    // The stage at which the write is cut off.
    StoreWriteStage stage;
    // Whether a store opened afterwards must see the value whose write was cut off; if false, it
    // must see what was saved before.
    bool newValueSurvives;
};

// GoogleTest finds this overload through the argument's type and uses it to describe the parameter
// in test output, in place of raw bytes.
void PrintTo(const CrashCase& c, std::ostream* out) { *out << "stage " << static_cast<int>(c.stage); }

class FileStoreCrash : public FileStoreTest, public ::testing::WithParamInterface<CrashCase> {};

// Stops the store's writes at `stopAt`, as a crash there would.
void crashAt(FileStore& store, StoreWriteStage stopAt) {
    // The hook returns true to let the write go on and false at the chosen stage. It captures
    // stopAt by value because it is called after this function has returned.
    store.setWriteHook([stopAt](StoreWriteStage reached) { return reached != stopAt; });
}

TEST_P(FileStoreCrash, LeavesTheOldOrTheNewValue) {
    const CrashCase c = GetParam();
    {
        auto store = open();
        store->setInt("CURRENTLEVEL", 1);
        // A second key that the interrupted write does not change. It must come back as 5 at every
        // stage, which shows that the old or the new file is loaded as a whole.
        store->setInt("COLLECTEDCOIN", 5);
        crashAt(*store, c.stage);
        store->setInt("CURRENTLEVEL", 2);
    }
    auto reopened = open();
    EXPECT_EQ(reopened->getInt("CURRENTLEVEL"), c.newValueSurvives ? 2 : 1);
    EXPECT_EQ(reopened->getInt("COLLECTEDCOIN"), 5);
    // Leftovers of an interrupted write are expected, so reopening must not report them as damage.
    EXPECT_EQ(problemsLogged(), 0u);

    // Writing goes on normally after the crash.
    reopened->setInt("CURRENTLEVEL", 3);
    EXPECT_EQ(open()->getInt("CURRENTLEVEL"), 3);
    EXPECT_EQ(problemsLogged(), 0u);
}

TEST_P(FileStoreCrash, DuringTheFirstWriteLeavesNothingOrTheNewValue) {
    const CrashCase c = GetParam();
    {
        auto store = open();
        crashAt(*store, c.stage);
        store->setInt("CURRENTLEVEL", 2);
    }
    auto reopened = open();
    // The value is spelled as an optional because a plain 2 and nullopt have no common type for
    // the conditional. With no earlier save to fall back on, a write stopped before the rename
    // leaves the key unset.
    EXPECT_EQ(reopened->getInt("CURRENTLEVEL"), c.newValueSurvives ? std::optional<int32_t>(2) : std::nullopt);
    EXPECT_EQ(problemsLogged(), 0u);
}

// The rename is the turning point: a write stopped at any of the three stages before it leaves the
// old value, and from Renamed on the new value is the one loaded.
INSTANTIATE_TEST_SUITE_P(AtEachStage, FileStoreCrash,
                         ::testing::Values(CrashCase{StoreWriteStage::TemporaryPartlyWritten, false},
                                           CrashCase{StoreWriteStage::TemporaryWritten, false},
                                           CrashCase{StoreWriteStage::BackupKept, false},
                                           CrashCase{StoreWriteStage::Renamed, true},
                                           CrashCase{StoreWriteStage::DirectorySynced, true}));

// Crashes in a row, each reopened from what the last one left, never lose the last saved value.
TEST_F(FileStoreTest, RepeatedCrashesKeepTheLastSavedValue) {
    // BackupKept comes twice in a row and again after other stages, so writes also start from the
    // files that an interrupted write left behind.
    const StoreWriteStage stages[] = {StoreWriteStage::BackupKept,
                                      StoreWriteStage::BackupKept,
                                      StoreWriteStage::TemporaryWritten,
                                      StoreWriteStage::Renamed,
                                      StoreWriteStage::TemporaryPartlyWritten,
                                      StoreWriteStage::BackupKept,
                                      StoreWriteStage::DirectorySynced,
                                      StoreWriteStage::BackupKept};
    int saved = 0;
    open()->setInt("CURRENTLEVEL", saved);
    for (int attempt = 1; attempt <= static_cast<int>(std::size(stages)); ++attempt) {
        const StoreWriteStage stage = stages[attempt - 1];
        {
            auto store = open();
            // Checked before each new crash, so a lost value is pinned to the attempt after which
            // it went missing.
            ASSERT_EQ(store->getInt("CURRENTLEVEL"), saved) << "attempt " << attempt;
            crashAt(*store, stage);
            store->setInt("CURRENTLEVEL", attempt);
        }
        // The comparison relies on the enum listing the stages in the order a write reaches them.
        // Attempts 1 to 3 stop too early and saved stays 0, attempt 4 makes it 4, attempt 7 makes
        // it 7, and attempt 8 stops early again, so the final value is 7.
        if (stage >= StoreWriteStage::Renamed) saved = attempt;
    }
    EXPECT_EQ(open()->getInt("CURRENTLEVEL"), saved);
    EXPECT_EQ(problemsLogged(), 0u);
}

// ---- damaged files ----

struct Damage {
    // Also becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    // Gets the text of a valid store file and returns the damaged text. Some cases ignore the
    // argument and return fixed content.
    std::function<std::string(const std::string& good)> damage;
};

// Appends a matching checksum line, so that a bad body is refused for its content and not for its
// checksum. The line takes 15 characters and a terminator, which fits the buffer of 32.
std::string withValidChecksum(const std::string& body) {
    char line[32];
    std::snprintf(line, sizeof line, "crc32 %08x\n", static_cast<unsigned>(engine::storeChecksum(body)));
    return body + line;
}

void PrintTo(const Damage& d, std::ostream* out) { *out << d.name; }

// The cases fail for different reasons. The huge number carries a right checksum but does not fit
// 32 bits, and the binary text is given its length of 16 because it contains zero bytes, at which
// a plain C string would end.
const Damage kDamages[] = {
    {"truncated", [](const std::string& good) { return good.substr(0, good.size() / 2); }},
    {"flipped_byte",
     [](const std::string& good) {
         std::string text = good;
         // Turns the third letter from R into S. The key CUSRENTLEVEL is still well formed, so
         // only the checksum can reveal the change.
         text[text.find("CURRENTLEVEL") + 2] ^= 0x01;
         return text;
     }},
    {"foreign_text", [](const std::string&) { return std::string("[settings]\nvolume=3\n"); }},
    {"empty", [](const std::string&) { return std::string(); }},
    {"bad_checksum",
     [](const std::string& good) {
         std::string text = good;
         // The last character is the newline, so the one before it is the final checksum digit.
         // Choosing e when it is already f makes sure that the digit really changes.
         text[text.size() - 2] = text[text.size() - 2] == 'f' ? 'e' : 'f';
         return text;
     }},
    {"huge_number",
     [](const std::string&) { return withValidChecksum("pawmend-store 1\nCURRENTLEVEL 98765432101\n"); }},
    {"binary_bytes", [](const std::string&) { return std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16); }},
};

class FileStoreDamage : public FileStoreTest, public ::testing::WithParamInterface<Damage> {
protected:
    // The old and new values share the digits 42424, so a single search of the log finds either of
    // them, and differ in the last digit, which tells which file was loaded.
    const std::string goodOld = engine::formatStore({{"CURRENTLEVEL", 424242}});
    const std::string goodNew = engine::formatStore({{"CURRENTLEVEL", 424243}});
};

TEST_P(FileStoreDamage, MainFileIsReportedOnceKeptAsideAndTheBackupUsed) {
    const std::string damaged = GetParam().damage(goodNew);
    writeTextFile(mainFile(), damaged);
    writeTextFile(backupFile(), goodOld);

    auto store = open();
    EXPECT_EQ(store->getInt("CURRENTLEVEL"), 424242);
    ASSERT_EQ(problemsLogged(), 1u);
    // Only a warning, since the backup still supplied a value. It has to name the main file.
    EXPECT_EQ(logs.count(LogLevel::Warning, mainFile().string()), 1u);
    EXPECT_FALSE(logs.contains("42424"));  // values are never logged
    // The damaged file is moved, not copied, which leaves the main name free for the next write.
    EXPECT_FALSE(fs::exists(mainFile()));
    EXPECT_EQ(readTextFile(file("store.txt.damaged-1")), damaged);

    // The next change writes a good main file and keeps the backup.
    store->setInt("CURRENTLEVEL", 424244);
    // Drops the warning from the first opening, so that the check below covers only the new store,
    // which must find nothing wrong.
    logs.clear();
    EXPECT_EQ(open()->getInt("CURRENTLEVEL"), 424244);
    EXPECT_TRUE(logs.entries.empty());
    // No main file was left to become the backup when 424244 was written, so the backup still
    // holds 424242.
    EXPECT_EQ(readTextFile(backupFile()), goodOld);
    EXPECT_EQ(readTextFile(file("store.txt.damaged-1")), damaged);
}

TEST_P(FileStoreDamage, BothFilesDamagedGiveDefaultsWithOneErrorAndBothKept) {
    const std::string damaged = GetParam().damage(goodNew);
    const std::string damagedBackup = GetParam().damage(goodOld);
    writeTextFile(mainFile(), damaged);
    writeTextFile(backupFile(), damagedBackup);

    auto store = open();
    EXPECT_FALSE(store->has("CURRENTLEVEL"));
    ASSERT_EQ(problemsLogged(), 1u);
    // With no readable file left this is an error, not a warning, and the damage to both files is
    // reported in that single entry.
    EXPECT_EQ(logs.count(LogLevel::Error, mainFile().string()), 1u);
    EXPECT_EQ(readTextFile(file("store.txt.damaged-1")), damaged);
    EXPECT_EQ(readTextFile(file("store.txt.bak.damaged-1")), damagedBackup);
}

TEST_P(FileStoreDamage, DamagedMainWithoutBackupGivesDefaultsWithOneError) {
    writeTextFile(mainFile(), GetParam().damage(goodNew));
    auto store = open();
    EXPECT_FALSE(store->has("CURRENTLEVEL"));
    EXPECT_EQ(problemsLogged(), 1u);
    // A missing backup is as bad as a damaged one here: nothing can be loaded, so the report is
    // again an error.
    EXPECT_EQ(logs.count(LogLevel::Error, mainFile().string()), 1u);
    EXPECT_TRUE(fs::exists(file("store.txt.damaged-1")));
}

TEST_P(FileStoreDamage, DamagedBackupBehindAMissingMainIsReportedAndKept) {
    const std::string damaged = GetParam().damage(goodOld);
    writeTextFile(backupFile(), damaged);
    auto store = open();
    EXPECT_FALSE(store->has("CURRENTLEVEL"));
    EXPECT_EQ(problemsLogged(), 1u);
    // The main file is merely missing, so the report is a warning and names the backup instead.
    EXPECT_EQ(logs.count(LogLevel::Warning, backupFile().string()), 1u);
    EXPECT_EQ(readTextFile(file("store.txt.bak.damaged-1")), damaged);
}

INSTANTIATE_TEST_SUITE_P(Cases, FileStoreDamage, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& param) { return std::string(param.param.name); });

TEST_F(FileStoreTest, FilesKeptAsideEarlierAreNeverOverwritten) {
    writeTextFile(file("store.txt.damaged-1"), "first");
    writeTextFile(file("store.txt.damaged-2"), "second");
    writeTextFile(mainFile(), "third");
    // Opening alone moves the damaged file aside, without any change to a value. Numbers 1 and 2
    // are taken, so it goes to 3.
    open();
    EXPECT_EQ(readTextFile(file("store.txt.damaged-1")), "first");
    EXPECT_EQ(readTextFile(file("store.txt.damaged-2")), "second");
    EXPECT_EQ(readTextFile(file("store.txt.damaged-3")), "third");
}

// Takes every name a damaged `name` could be kept under, so the next one cannot be moved aside.
void fillDamagedNames(const fs::path& dir, const std::string& name) {
    // The tests below rely on 1000 being the last number tried; with a higher limit the damaged
    // file would find a free name.
    for (int n = 1; n <= 1000; ++n) writeTextFile(dir / (name + ".damaged-" + std::to_string(n)), "earlier");
}

TEST_F(FileStoreTest, ADamagedMainFileThatCannotBeMovedAsideIsNeverOverwritten) {
    fillDamagedNames(dir.path(), "store.txt");
    const std::string backup = engine::formatStore({{"CURRENTLEVEL", 4}});
    writeTextFile(mainFile(), "damaged");
    writeTextFile(backupFile(), backup);
    auto store = open();
    // Being unable to move the main file does not stop the backup from being loaded.
    EXPECT_EQ(store->getInt("CURRENTLEVEL"), 4);
    EXPECT_TRUE(logs.contains("could not be moved aside"));
    logs.clear();

    // Changes stay in memory, with one error for all of them; neither file is touched.
    store->setInt("CURRENTLEVEL", 5);
    store->setInt("CURRENTLEVEL", 6);
    EXPECT_EQ(store->getInt("CURRENTLEVEL"), 6);
    EXPECT_TRUE(store->writeFailing());
    EXPECT_EQ(readTextFile(mainFile()), "damaged");
    EXPECT_EQ(readTextFile(backupFile()), backup);
    // Counts entries of every level, so the second change must add nothing at all to the log.
    ASSERT_EQ(logs.entries.size(), 1u);
    EXPECT_EQ(logs.count(LogLevel::Error, mainFile().string() + " is damaged and could not be moved aside"), 1u);

    // Once a name is free, the next change moves the damaged file there and saves.
    fs::remove(file("store.txt.damaged-1000"));
    // The store tries the move again on a change, so it recovers without being reopened.
    store->setInt("CURRENTLEVEL", 7);
    EXPECT_FALSE(store->writeFailing());
    EXPECT_EQ(readTextFile(file("store.txt.damaged-1000")), "damaged");
    EXPECT_EQ(open()->getInt("CURRENTLEVEL"), 7);
}

TEST_F(FileStoreTest, ADamagedBackupThatCannotBeMovedAsideIsNeverOverwritten) {
    fillDamagedNames(dir.path(), "store.txt.bak");
    writeTextFile(backupFile(), "damaged");
    auto store = open();
    EXPECT_FALSE(store->has("CURRENTLEVEL"));
    logs.clear();

    // The main file is saved as usual, but replaced without keeping the old one as the backup.
    for (int level = 5; level <= 7; ++level) store->setInt("CURRENTLEVEL", level);
    EXPECT_FALSE(store->writeFailing());
    // Unlike a stuck main file, a stuck backup does not block saving; it is left as it is and the
    // main file goes on being replaced.
    EXPECT_EQ(readTextFile(backupFile()), "damaged");
    ASSERT_EQ(logs.entries.size(), 1u);
    EXPECT_EQ(logs.count(LogLevel::Warning, "saving without a backup"), 1u);
    EXPECT_EQ(open()->getInt("CURRENTLEVEL"), 7);
}

TEST_F(FileStoreTest, AMissingMainFileLoadsTheBackupWithoutAlarm) {
    writeTextFile(backupFile(), engine::formatStore({{"CURRENTLEVEL", 4}}));
    EXPECT_EQ(open()->getInt("CURRENTLEVEL"), 4);
    EXPECT_EQ(problemsLogged(), 0u);
}

TEST_F(FileStoreTest, AnUnreadableMainFileCountsAsDamaged) {
    fs::create_directory(mainFile());  // a directory where the file should be
    writeTextFile(backupFile(), engine::formatStore({{"CURRENTLEVEL", 4}}));
    auto store = open();
    EXPECT_EQ(store->getInt("CURRENTLEVEL"), 4);
    EXPECT_EQ(problemsLogged(), 1u);
    // The directory was renamed as it stood, which freed the main name for the write that follows.
    EXPECT_TRUE(fs::is_directory(file("store.txt.damaged-1")));
    store->setInt("CURRENTLEVEL", 5);
    EXPECT_EQ(open()->getInt("CURRENTLEVEL"), 5);
}

// ---- writes that fail ----

struct WriteFault {
    // Used as the test's name, so the same limits apply as for the damage cases.
    const char* name;
    std::function<bool(const fs::path& dir)> cause;  // false: this fault cannot be made here
    // Undoes the cause, so that the next write can succeed. For the file size limit this also
    // matters to later tests, as the limit holds for the whole process.
    std::function<void(const fs::path& dir)> repair;
};

void PrintTo(const WriteFault& f, std::ostream* out) { *out << f.name; }

const WriteFault kWriteFaults[] = {
    {"vanished_directory", [](const fs::path& dir) { return fs::remove_all(dir) > 0; },
     [](const fs::path& dir) { fs::create_directory(dir); }},
    {"directory_in_the_way", [](const fs::path& dir) { return fs::create_directory(dir / "store.txt.tmp"); },
     [](const fs::path& dir) { fs::remove(dir / "store.txt.tmp"); }},
    // Writes stop short, as on a full disk: the process may write no file beyond 4 bytes (EFBIG;
    // the signal that would go with it is ignored meanwhile).
    {"disk_full",
     [](const fs::path&) {
         rlimit small{};
         if (::getrlimit(RLIMIT_FSIZE, &small) != 0) return false;
         // Lowers only the soft limit. The hard limit stays as read, so the repair may raise the
         // soft one again without special rights.
         small.rlim_cur = 4;
         // Has to come before the limit is set, since by default this signal ends the process when
         // a write passes the limit.
         std::signal(SIGXFSZ, SIG_IGN);
         return ::setrlimit(RLIMIT_FSIZE, &small) == 0;
     },
     [](const fs::path&) {
         rlimit limit{};
         ::getrlimit(RLIMIT_FSIZE, &limit);
         limit.rlim_cur = limit.rlim_max;
         ::setrlimit(RLIMIT_FSIZE, &limit);
         std::signal(SIGXFSZ, SIG_DFL);
     }},
    // A named pipe nobody reads where the temporary file goes: refused at once, never waited on.
    {"named_pipe_in_the_way", [](const fs::path& dir) { return ::mkfifo((dir / "store.txt.tmp").c_str(), 0600) == 0; },
     [](const fs::path& dir) { fs::remove(dir / "store.txt.tmp"); }},
    {"read_only_directory",
     [](const fs::path& dir) {
         if (::geteuid() == 0) return false;  // root writes anyway
         // Without write permission, files in the directory can still be read, but none can be
         // created, renamed or removed.
         fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
         return true;
     },
     [](const fs::path& dir) { fs::permissions(dir, fs::perms::owner_all); }},
};

class FileStoreWriteFailure : public FileStoreTest, public ::testing::WithParamInterface<WriteFault> {};

TEST_P(FileStoreWriteFailure, LogsOneErrorKeepsTheValueInMemoryAndRecovers) {
    auto store = open();
    // A good save before the fault, so that the file holds 1 and falls behind once the next write
    // fails.
    store->setInt("CURRENTLEVEL", 1);
    if (!GetParam().cause(dir.path())) GTEST_SKIP() << "cannot cause this fault here";

    // The checks up to the repair do not end the test when they fail, so the fault is always
    // undone.
    store->setInt("CURRENTLEVEL", 2);
    EXPECT_EQ(store->getInt("CURRENTLEVEL"), 2);
    EXPECT_TRUE(store->writeFailing());
    EXPECT_EQ(logs.count(LogLevel::Error), 1u);
    // Together with the count above, this shows that the one error also names the directory.
    EXPECT_EQ(logs.count(LogLevel::Error, dir.path().string()), 1u);

    GetParam().repair(dir.path());
    store->setInt("CURRENTLEVEL", 2);  // the same value: written because the file lags behind
    EXPECT_FALSE(store->writeFailing());
    EXPECT_EQ(open()->getInt("CURRENTLEVEL"), 2);
    // Still the one error from before: neither the recovery nor the reopening adds another.
    EXPECT_EQ(logs.count(LogLevel::Error), 1u);
}

INSTANTIATE_TEST_SUITE_P(Faults, FileStoreWriteFailure, ::testing::ValuesIn(kWriteFaults),
                         [](const ::testing::TestParamInfo<WriteFault>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(FileStoreTest, AFailingDirectoryIsReportedOnceNotOnEveryWrite) {
    auto store = open();
    fs::remove_all(dir.path());
    // Five failing changes and a failing remove share one error, since the cause does not go away
    // between them.
    for (int level = 1; level <= 5; ++level) store->setInt("CURRENTLEVEL", level);
    store->remove("CURRENTLEVEL");
    EXPECT_EQ(logs.count(LogLevel::Error), 1u);
    // The remove took effect in memory although it could not be written.
    EXPECT_FALSE(store->has("CURRENTLEVEL"));
    store->setInt("CURRENTLEVEL", 6);
    EXPECT_EQ(store->getInt("CURRENTLEVEL"), 6);
}

// ---- keys ----

TEST_F(FileStoreTest, KeysTheFormatCannotHoldAreRefused) {
    auto store = open();
    // In order: empty, a space, a line break, one byte over the limit of 128, and letters outside
    // ASCII.
    const std::string badKeys[] = {"", "TWO WORDS", "LINE\nBREAK", std::string(129, 'K'), "\xC3\xA9T\xC3\xA9"};
    for (const std::string& key : badKeys) {
        logs.clear();
        store->setInt(key, 1);
        EXPECT_FALSE(store->has(key));
        EXPECT_EQ(logs.count(LogLevel::Error), 1u) << key;
    }
    // A refused key must not cause a write either, so after all five there is still no main file.
    EXPECT_FALSE(fs::exists(mainFile()));

    store->setInt("crc32", 1);  // looks like the checksum line, but is just a key
    // The longest key that is allowed, the counterpart of the refused one with 129 bytes.
    store->setInt(std::string(128, 'K'), 2);
    auto reopened = open();
    EXPECT_EQ(reopened->getInt("crc32"), 1);
    EXPECT_EQ(reopened->getInt(std::string(128, 'K')), 2);
}

}  // namespace

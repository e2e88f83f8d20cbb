// Every file the program reads (a scene file, the build list, the store's files) is refused, with
// its path and what is wrong, unless it is a regular file of bounded size; a named pipe or a
// device never blocks the program and is never read. Every file it writes (the store, the event
// files, the session log, screenshots) is refused the same way unless it is a regular file or
// nothing yet: a named pipe without a reader never holds the program.
#include <gtest/gtest.h>

#include <string>

#include "app/session/SessionRecorder.h"
#include "platform/file/BadFiles.h"
#include "platform/file/FileWrite.h"
#include "platform/gl/Image.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/EventFile.h"
#include "platform/services/EventFileWriter.h"
#include "platform/services/EventOutbox.h"
#include "platform/store/FileStore.h"
#include "platform/store/TemporaryDirectory.h"
#include "support/TestApp.h"

namespace {

namespace fs = std::filesystem;
using pawmend::testing::BadFile;
using pawmend::testing::problemFor;
using pawmend::testing::TemporaryDirectory;

// badFiles() makes its oversized file one byte longer than the limit passed in, 16777217 bytes for
// a scene, and the tests expect the message to give the limit as "16 MiB" or "1 MiB". A changed
// limit therefore has to be changed in those texts too.
constexpr size_t kSceneLimit = size_t{16} << 20;
constexpr size_t kStoreLimit = size_t{1} << 20;

class ProgramFiles : public pawmend::testing::TestApp {};

TEST_F(ProgramFiles, ASceneFileOrBuildListThatIsNoRegularFileOfBoundedSizeIsRefused) {
    for (const BadFile& bad : pawmend::testing::badFiles()) {
        SCOPED_TRACE(bad.what);
        TemporaryDirectory dir;
        const std::string problem = problemFor(bad, "16 MiB");

        const fs::path scene = dir.path() / "x.json";
        bad.make(scene, kSceneLimit);
        std::string error;
        EXPECT_FALSE(app.scenes().loadFileNow(scene.string(), &error));
        EXPECT_EQ(error, scene.string() + ": " + problem);

        const fs::path buildList = dir.path() / "build.json";
        bad.make(buildList, kSceneLimit);
        error.clear();
        EXPECT_FALSE(app.scenes().openBuildList(buildList.string(), &error));
        EXPECT_EQ(error, buildList.string() + ": cannot read the build list: " + problem);
    }
}

// The store takes such a file for a damaged one: reported once, moved aside, the backup used.
TEST_F(ProgramFiles, AStoreFileThatIsNoRegularFileOfBoundedSizeCountsAsDamaged) {
    for (const BadFile& bad : pawmend::testing::badFiles()) {
        SCOPED_TRACE(bad.what);
        // A fresh directory for each case keeps the number in store.txt.damaged-1 at 1 and stops
        // one case's files from serving the next.
        TemporaryDirectory dir;
        const fs::path main = dir.path() / "store.txt";
        bad.make(main, kStoreLimit);
        // The value 4 stands only in the backup, so reading it back shows that the backup was
        // used.
        pawmend::testing::writeTextFile(dir.path() / "store.txt.bak", engine::formatStore({{"CURRENTLEVEL", 4}}));
        // Earlier messages are dropped so that the count of one below covers the store alone.
        logs.clear();
        engine::FileStore store(dir.path(), app.log());
        EXPECT_EQ(store.getInt("CURRENTLEVEL"), 4);
        ASSERT_EQ(logs.entries.size(), 1u);
        const std::string problem = problemFor(bad, "1 MiB");
        // A missing file leaves nothing to move aside, so its message names no damaged copy.
        if (problem == "no such file") {
            EXPECT_EQ(logs.entries[0].message, "store: " + main.string() + " is missing; using the backup");
        } else {
            EXPECT_EQ(logs.entries[0].message, "store: " + main.string() + " is damaged (" + problem +
                                                   "), kept as store.txt.damaged-1; using the backup");
        }
    }
}

// What may stand where the program writes a file, each refused with its problem.
struct BadTarget {
    const char* what;
    void (*make)(const fs::path& path);
    // Null where the answer depends on the writer: problemOf() then chooses between the link
    // itself and the device behind it.
    const char* problem;
};
// An ordinary open of a named pipe for writing waits until a reader opens it, so a writer that did
// this would hang the test rather than fail an expectation.
const BadTarget kBadTargets[] = {
    {"a named pipe without a reader", [](const fs::path& path) { ::mkfifo(path.c_str(), 0600); },
     "not a regular file but a named pipe"},
    {"a directory", [](const fs::path& path) { fs::create_directory(path); }, "not a regular file but a directory"},
    {"a link to /dev/null", [](const fs::path& path) { fs::create_symlink("/dev/null", path); }, nullptr},
};
// The data folder's own files never follow a link; the files named on the command line do.
std::string problemOf(const BadTarget& bad, bool followsLinks) {
    if (bad.problem) return bad.problem;
    return followsLinks ? "not a regular file but a character device" : "not a regular file but a symbolic link";
}

TEST_F(ProgramFiles, AFileItWritesThatIsNoRegularFileIsRefusedAndNeverWaitedOn) {
    for (const BadTarget& bad : kBadTargets) {
        SCOPED_TRACE(bad.what);
        TemporaryDirectory dir;
        std::string problem;

        const fs::path log = dir.path() / "session.txt";
        bad.make(log);
        EXPECT_EQ(SessionRecorder::open(log.string(), SessionLog{}, &problem), nullptr);
        EXPECT_EQ(problem, "cannot write the session log " + log.string() + ": " + problemOf(bad, true));

        const fs::path shot = dir.path() / "shot.png";
        bad.make(shot);
        // Four bytes for each of the 2 x 2 pixels make 16, so the image is well formed and the
        // target is the only reason to refuse.
        const engine::gl::Image image{2, 2, std::vector<uint8_t>(16, 255)};
        EXPECT_FALSE(engine::gl::writePng(image, shot.string(), &problem));
        EXPECT_EQ(problem, "cannot write " + shot.string() + ": " + problemOf(bad, true));

        // The bad target stands at the temporary name, not at store.txt, because that is the file
        // the store has to create when it saves.
        bad.make(dir.path() / "store.txt.tmp");
        logs.clear();
        {
            // The store is destroyed before the errors are counted, so the single report expected
            // below covers its destructor as well as setInt().
            engine::FileStore store(dir.path(), app.log());
            store.setInt("CURRENTLEVEL", 2);
            EXPECT_EQ(store.getInt("CURRENTLEVEL"), 2) << "kept in memory";
        }
        EXPECT_EQ(
            logs.count(engine::LogLevel::Error, "store: cannot create " + (dir.path() / "store.txt.tmp").string() +
                                                    ": " + problemOf(bad, false)),
            1u);

        bad.make(dir.path() / "outbox.txt.tmp");
        EXPECT_FALSE(engine::EventOutbox::write(dir.path(), 7, &problem));
        EXPECT_EQ(problem, (dir.path() / "outbox.txt.tmp").string() + ": " + problemOf(bad, false));

        bad.make(dir.path() / "install.txt.tmp");
        EXPECT_FALSE(engine::installIdIn(dir.path(), &problem));
        EXPECT_EQ(problem, (dir.path() / "install.txt.tmp").string() + ": " + problemOf(bad, false));

        // Cleared so that the install id cannot be what stops the event writer, leaving
        // events.jsonl to be reported. For the link case remove_all() deletes the link and not the
        // device it points to.
        fs::remove_all(dir.path() / "install.txt.tmp");
        bad.make(dir.path() / "events.jsonl");
        EXPECT_EQ(engine::EventFileWriter::open(dir.path(), &problem), nullptr);
        // Position 0 makes this a prefix test: the message must start with the path and the
        // refusal, but which kind of file it names is left open.
        EXPECT_EQ(problem.find((dir.path() / "events.jsonl").string() + ": not a regular file"), 0u) << problem;
    }
}

TEST(FileWrite, ReplacesOrAppendsAndRefusesALinkWhereAskedTo) {
    TemporaryDirectory dir;
    const fs::path path = dir.path() / "out.txt";
    std::string problem;
    ASSERT_TRUE(engine::writeWholeFile(path, "first\n", &problem)) << problem;
    ASSERT_TRUE(engine::writeWholeFile(path, "second\n", &problem)) << problem;
    EXPECT_EQ(pawmend::testing::readTextFile(path), "second\n");
    std::optional<engine::OutputFile> appended =
        engine::OutputFile::open(path, engine::FileWriteMode::Append, &problem);
    ASSERT_TRUE(appended) << problem;
    EXPECT_TRUE(appended->write("third\n", &problem));
    // Closed before the text is read back, so that nothing is still held in the writer and a
    // failure that shows only on closing is caught.
    EXPECT_TRUE(appended->close(&problem));
    EXPECT_EQ(pawmend::testing::readTextFile(path), "second\nthird\n");

    const fs::path link = dir.path() / "link.txt";
    fs::create_symlink(path, link);
    // The result is a file descriptor, negative on refusal, so there is nothing to close here. The
    // problem comes without the path, whereas writeWholeFile() puts the path in front, as the last
    // check shows.
    EXPECT_LT(engine::openFileForWriting(link, engine::FileWriteMode::Append, &problem, /*followLinks=*/false), 0);
    EXPECT_EQ(problem, "not a regular file but a symbolic link");
    // Without the flag the link is followed, so the new text replaces both lines in out.txt, which
    // is read back by its own path.
    EXPECT_TRUE(engine::writeWholeFile(link, "through the link\n", &problem)) << problem;
    EXPECT_EQ(pawmend::testing::readTextFile(path), "through the link\n");

    EXPECT_FALSE(engine::writeWholeFile(dir.path() / "missing" / "x.txt", "", &problem));
    EXPECT_EQ(problem,
              (dir.path() / "missing" / "x.txt").string() + ": cannot open the file: No such file or directory");
}

}  // namespace

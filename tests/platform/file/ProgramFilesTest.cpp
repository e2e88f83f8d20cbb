// Every file the program reads (a scene file, the build list, the store's files) is refused, with
// its path and what is wrong, unless it is a regular file of bounded size; a named pipe or a
// device never blocks the program and is never read.
#include <gtest/gtest.h>

#include <string>

#include "platform/file/BadFiles.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/FileStore.h"
#include "support/TemporaryDirectory.h"
#include "support/TestApp.h"

namespace {

namespace fs = std::filesystem;
using pawmend::testing::BadFile;
using pawmend::testing::problemFor;
using pawmend::testing::TemporaryDirectory;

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
        TemporaryDirectory dir;
        const fs::path main = dir.path() / "store.txt";
        bad.make(main, kStoreLimit);
        pawmend::testing::writeTextFile(dir.path() / "store.txt.bak", engine::formatStore({{"CURRENTLEVEL", 4}}));
        logs.clear();
        engine::FileStore store(dir.path(), app.log());
        EXPECT_EQ(store.getInt("CURRENTLEVEL"), 4);
        ASSERT_EQ(logs.entries.size(), 1u);
        const std::string problem = problemFor(bad, "1 MiB");
        if (problem == "no such file") {
            EXPECT_EQ(logs.entries[0].message, "store: " + main.string() + " is missing; using the backup");
        } else {
            EXPECT_EQ(logs.entries[0].message, "store: " + main.string() + " is damaged (" + problem +
                                                   "), kept as store.txt.damaged-1; using the backup");
        }
    }
}

}  // namespace

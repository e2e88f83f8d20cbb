/*
 * Checks which data directory is chosen and how it is made ready for use. The choosing test passes
 * the three candidate paths as strings and compares the result. The preparing tests work inside a
 * temporary directory and look at both the returned path and the log captured by the fixture.
 */
#include "platform/store/DataDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/log/Log.h"
#include "support/TemporaryDirectory.h"

namespace {

namespace fs = std::filesystem;
using engine::chooseDataDirectory;

TEST(DataDirectory, FlagThenXdgDataHomeThenHome) {
    struct Case {
        const char* flag;
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // An empty string stands for a source that is not given, and each row drops or spoils a
    // stronger source to show which one comes next.
    const Case cases[] = {
        {"/data/here", "/xdg", "/home/pat", "/data/here"},
        {"relative/dir", "/xdg", "/home/pat", "relative/dir"},
        {"", "/xdg", "/home/pat", "/xdg/pawmend"},
        {"", "", "/home/pat", "/home/pat/.local/share/pawmend"},
        {"", "relative/xdg", "/home/pat", "/home/pat/.local/share/pawmend"},  // a relative XDG path is ignored
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chooseDataDirectory(c.flag, c.xdg, c.home), fs::path(c.expected))
            << "flag '" << c.flag << "' xdg '" << c.xdg << "' home '" << c.home << "'";
    }
}

class DataDirectoryPrepare : public ::testing::Test {
protected:
    // The body runs after all members are built, so both log and logs exist here.
    DataDirectoryPrepare() { log.redirect(logs); }
    pawmend::testing::TemporaryDirectory dir;
    engine::Log log;
    engine::CapturingSink logs;
};

TEST_F(DataDirectoryPrepare, CreatesAMissingDirectoryAndItsParents) {
    const fs::path wanted = dir.path() / "a" / "b" / "pawmend";
    EXPECT_EQ(engine::prepareDataDirectory(wanted.string(), log), wanted);
    EXPECT_TRUE(fs::is_directory(wanted));
    EXPECT_EQ(engine::prepareDataDirectory(wanted.string(), log), wanted);  // existing is fine
    EXPECT_TRUE(logs.entries.empty());
}

TEST_F(DataDirectoryPrepare, AFileInTheWayGivesNoneAndOneError) {
    pawmend::testing::writeTextFile(dir.path() / "file", "x");
    // The second path has the file as its parent, so there it is the parent that cannot be a
    // directory.
    for (const fs::path& wanted : {dir.path() / "file", dir.path() / "file" / "pawmend"}) {
        logs.clear();
        EXPECT_EQ(engine::prepareDataDirectory(wanted.string(), log), std::nullopt) << wanted;
        EXPECT_EQ(logs.count(engine::LogLevel::Error, wanted.string()), 1u) << wanted;
    }
}

}  // namespace

// A replay log goes through the program's one file reader: anything but a regular file of at most
// 64 MiB is refused with its path and what it is, and a named pipe never blocks.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/session/SessionReplay.h"
#include "platform/file/BadFiles.h"
#include "support/TemporaryDirectory.h"

namespace {

TEST(ReplayFile, ALogThatIsNoRegularFileOfBoundedSizeIsRefused) {
    for (const pawmend::testing::BadFile& bad : pawmend::testing::badFiles()) {
        SCOPED_TRACE(bad.what);
        pawmend::testing::TemporaryDirectory dir;
        const std::filesystem::path log = dir.path() / "session.log";
        bad.make(log, kMaxSessionLogBytes);
        std::string problem;
        EXPECT_EQ(SessionReplay::read(log.string(), &problem), std::nullopt);
        EXPECT_EQ(problem, log.string() + ": " + pawmend::testing::problemFor(bad, "64 MiB"));
    }
}

}  // namespace

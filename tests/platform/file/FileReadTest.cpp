// The one reader of files: only a regular file of bounded size is read, nothing blocks, and the
// message says what is wrong.
#include "platform/file/FileRead.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/file/BadFiles.h"
#include "support/TemporaryDirectory.h"

namespace {

using engine::FileReadStatus;
using pawmend::testing::TemporaryDirectory;

constexpr size_t kLimit = 1024;

FileReadStatus expectedStatus(const std::string& problem) {
    if (problem == "no such file") return FileReadStatus::Missing;
    if (problem.starts_with("the file is larger")) return FileReadStatus::TooLarge;
    return FileReadStatus::NotRegular;
}

TEST(FileRead, AnythingButARegularFileWithinTheLimitIsRefusedWithWhatItIs) {
    for (const pawmend::testing::BadFile& bad : pawmend::testing::badFiles()) {
        SCOPED_TRACE(bad.what);
        TemporaryDirectory dir;
        const std::filesystem::path path = dir.path() / "x.json";
        bad.make(path, kLimit);
        const engine::FileRead read = engine::readFile(path.string(), kLimit);
        const std::string problem = pawmend::testing::problemFor(bad, "1 KiB");
        EXPECT_EQ(read.problem, problem);
        EXPECT_EQ(read.status, expectedStatus(problem));
        EXPECT_FALSE(read.ok());
        EXPECT_TRUE(read.bytes.empty());
    }
}

TEST(FileRead, AFileOfExactlyTheLimitIsReadWhole) {
    TemporaryDirectory dir;
    const std::string bytes(kLimit, 'x');
    pawmend::testing::writeTextFile(dir.path() / "x.json", bytes);
    const engine::FileRead read = engine::readFile((dir.path() / "x.json").string(), kLimit);
    ASSERT_TRUE(read.ok()) << read.problem;
    EXPECT_EQ(read.bytes, bytes);
    EXPECT_TRUE(read.problem.empty());
}

// A file whose size says nothing of its length (as /proc's files, which report 0) is read only up
// to the limit and then refused.
TEST(FileRead, AFileLongerThanItsSizeSaysIsReadNoFurtherThanTheLimit) {
    const engine::FileRead read = engine::readFile("/proc/self/status", 16);
    EXPECT_EQ(read.status, FileReadStatus::TooLarge);
    EXPECT_EQ(read.problem, "the file is larger than 16 bytes");
    EXPECT_TRUE(engine::readFile("/proc/self/status", 1 << 20).ok());
}

TEST(FileRead, SizesReadAsBytesKibibytesOrMebibytes) {
    EXPECT_EQ(engine::describeByteCount(16u << 20), "16 MiB");
    EXPECT_EQ(engine::describeByteCount(64u << 10), "64 KiB");
    EXPECT_EQ(engine::describeByteCount(1500), "1500 bytes");
    EXPECT_EQ(engine::describeByteCount(1), "1 byte");
}

}  // namespace

#include "platform/services/EventFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <nlohmann/json.hpp>

#include "platform/services/EventFileWriter.h"
#include "platform/services/EventRecorder.h"
#include "support/TemporaryDirectory.h"

namespace {

using pawmend::testing::readTextFile;
using pawmend::testing::TemporaryDirectory;
using pawmend::testing::writeTextFile;

// What a start finds in events.jsonl: the last sequence number, and a torn last line cut off.
TEST(EventFileRecovery, FindsTheLastNumberAndCutsATornLine) {
    struct Case {
        const char* what;
        std::string text;
        uint64_t lastSequence;
        // The file's text once recovery is done; its length is also the size recovery must report,
        // so appending goes on at the true end.
        std::string after;
    };
    const std::string a = "{\"id\":\"x-1\",\"seq\":1}\n", b = "{\"id\":\"x-2\",\"seq\":2}\n";
    // A torn line is one without its newline: a + b plus a fragment goes back to a + b, and 2
    // stays the last number. A complete line is kept even when it has no number, and the number
    // then comes from an earlier line. With no number at all the byte count serves: 8 for
    // "garbage\n" and 5 for "more\n" give 13.
    const Case cases[] = {
        {"empty", "", 0, ""},
        {"two lines", a + b, 2, a + b},
        {"a torn last line", a + b + "{\"id\":\"x-3\",\"se", 2, a + b},
        {"only a torn line", "{\"id\":\"x-1\",\"se", 0, ""},
        {"a last line without a number", a + "garbage\n", 1, a + "garbage\n"},
        {"no line with a number", "garbage\nmore\n", 13, "garbage\nmore\n"},  // its size stands in
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TemporaryDirectory dir;
        const auto file = dir.path() / "events.jsonl";
        writeTextFile(file, c.text);
        std::string problem;
        std::optional<engine::RecoveredEvents> found = engine::recoverEventFile(file, &problem);
        ASSERT_TRUE(found) << problem;
        EXPECT_EQ(found->lastSequence, c.lastSequence);
        EXPECT_EQ(readTextFile(file), c.after);
        EXPECT_EQ(found->size, c.after.size());
    }
}

TEST(EventFileRecovery, AMissingFileIsNewAndADirectoryIsRefused) {
    TemporaryDirectory dir;
    std::string problem;
    // The result is used without a check, so a missing file has to give a value and not an empty
    // optional.
    EXPECT_EQ(engine::recoverEventFile(dir.path() / "none.jsonl", &problem)->lastSequence, 0u);
    std::filesystem::create_directory(dir.path() / "events.jsonl");
    EXPECT_FALSE(engine::recoverEventFile(dir.path() / "events.jsonl", &problem));
    EXPECT_NE(problem.find("not a regular file"), std::string::npos);
}

TEST(EventFileRecovery, TheInstallIdIsMadeOnceAndKept) {
    TemporaryDirectory dir;
    std::string problem;
    const std::optional<std::string> first = engine::installIdIn(dir.path(), &problem);
    ASSERT_TRUE(first) << problem;
    EXPECT_TRUE(engine::isInstallId(*first));
    EXPECT_EQ(engine::installIdIn(dir.path(), &problem), first);
    writeTextFile(dir.path() / "install.txt", "not an id\n");
    const std::optional<std::string> remade = engine::installIdIn(dir.path(), &problem);
    ASSERT_TRUE(remade);
    EXPECT_TRUE(engine::isInstallId(*remade));
}

// The writer appends every line; the next run numbers on from the last one, with the same
// install id.
TEST(EventFileWriter, WritesEveryLineAndTheNextRunNumbersOn) {
    TemporaryDirectory dir;
    std::string install;
    for (int run = 0; run < 2; ++run) {
        std::string problem;
        std::unique_ptr<engine::EventFileWriter> writer = engine::EventFileWriter::open(dir.path(), &problem);
        ASSERT_TRUE(writer) << problem;
        if (run == 0) install = writer->installId();
        EXPECT_EQ(writer->installId(), install);
        EXPECT_EQ(writer->lastSequence(), run == 0 ? 0u : 100u);
        const uint64_t last = writer->lastSequence();
        // Number and id are read before the constructor call, because arguments are evaluated in
        // no fixed order and the writer could already be moved from.
        std::string id = writer->installId();
        engine::EventRecorder recorder(std::move(id), last, std::move(writer));
        for (int i = 0; i < 100; ++i) recorder.record("analytics", "progression");
    }
    const std::string text = readTextFile(dir.path() / "events.jsonl");
    // Newlines are counted apart from the parsing below, because getline would also accept a last
    // line that lacks its newline.
    size_t lines = 0, at = 0;
    uint64_t expected = 1;
    while ((at = text.find('\n', at)) != std::string::npos) {
        ++at;
        ++lines;
    }
    EXPECT_EQ(lines, 200u);
    std::istringstream in(text);
    // The count runs through both runs without a restart: the second run's first event must be
    // 101.
    for (std::string line; std::getline(in, line); ++expected) {
        const nlohmann::json event = nlohmann::json::parse(line);
        EXPECT_EQ(event["seq"], expected);
        EXPECT_EQ(event["id"], install + "-" + std::to_string(expected));
    }
}

}  // namespace

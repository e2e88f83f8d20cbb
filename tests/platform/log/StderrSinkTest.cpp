// The terminal's log: each line with its level, the game's trace lines marked as such, nothing
// unprintable sent raw, and a run of one line written once with how often it came again.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/log/Log.h"

namespace {

using engine::LogLevel;

struct Line {
    bool trace;
    LogLevel level;
    std::string message;
};

// What a StderrSink writes for `lines`, up to its end.
std::string written(const std::vector<Line>& lines) {
    // open_memstream brings buffer and size up to date when the stream is flushed or closed, and
    // the caller owns the allocation. Hence the order below: the sink finishes, the stream closes,
    // the text is copied, the buffer is freed.
    char* buffer = nullptr;
    size_t size = 0;
    std::FILE* out = ::open_memstream(&buffer, &size);
    {
        // The inner block ends the sink's life before the stream is closed. A run still open at
        // that point gets its repeat count written then, which the first case below relies on: 138
        // equal lines give one plain line and a count of 137, with no later line to bring it out.
        engine::StderrSink sink(out);
        for (const Line& line : lines) {
            if (line.trace) {
                sink.writeTrace(line.level, line.message);
            } else {
                sink.write(line.level, line.message);
            }
        }
    }
    std::fclose(out);
    std::string text(buffer, size);
    std::free(buffer);
    return text;
}

std::vector<Line> times(int count, Line line) { return std::vector<Line>(static_cast<size_t>(count), line); }

// The left list is taken by value and returned, so chains such as times(3, moved) + times(1,
// failure) join in the order written.
std::vector<Line> operator+(std::vector<Line> a, const std::vector<Line>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Each case compares the whole output, so a missing count or a wrong order fails it. The count is
// of repeats after the first line: two equal lines give "1 time", three give "2 times", and a
// single line gets no count.
TEST(StderrSink, CollapsesARunOfOneLineAndMarksTraceLines) {
    const Line vector{true, LogLevel::Error, "(0.002, 0.002, 0.002)"};
    const Line moved{true, LogLevel::Error, "MOVEMENT COMPLETED"};
    const Line failure{false, LogLevel::Error, "store: cannot create store.txt.tmp"};
    const struct {
        const char* what;
        std::vector<Line> lines;
        std::string text;
    } cases[] = {
        {"a run ends with the sink", times(138, vector),
         "trace error: (0.002, 0.002, 0.002)\n"
         "trace error: message repeated 137 times: [(0.002, 0.002, 0.002)]\n"},
        {"a run ends when another line comes", times(3, moved) + times(1, failure) + times(2, moved),
         "trace error: MOVEMENT COMPLETED\ntrace error: message repeated 2 times: [MOVEMENT COMPLETED]\n"
         "error: store: cannot create store.txt.tmp\n"
         "trace error: MOVEMENT COMPLETED\ntrace error: message repeated 1 time: [MOVEMENT COMPLETED]\n"},
        {"the same text at another level or not traced is another line",
         times(1, moved) + times(1, {false, LogLevel::Error, "MOVEMENT COMPLETED"}) +
             times(1, {true, LogLevel::Info, "MOVEMENT COMPLETED"}),
         "trace error: MOVEMENT COMPLETED\nerror: MOVEMENT COMPLETED\ntrace info: MOVEMENT COMPLETED\n"},
        {"no byte goes to the terminal raw", times(2, {false, LogLevel::Warning, "key \x1b[2J\nnext"}),
         "warning: key \\x1b[2J\\nnext\nwarning: message repeated 1 time: [key \\x1b[2J\\nnext]\n"},
        {"lines that differ", times(1, {false, LogLevel::Info, "a"}) + times(1, {false, LogLevel::Info, "b"}),
         "info: a\ninfo: b\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(written(c.lines), c.text) << c.what;
}

// The game's trace lines reach every sink at their own level, told apart from failures.
TEST(Log, TraceLinesKeepTheirLevelAndAreMarked) {
    engine::Log log;
    engine::CapturingSink captured;
    log.redirect(captured);
    log.trace(LogLevel::Error, "INJECTED");
    log.error("a failure");
    // Stops here on a wrong number of entries, since they are indexed below.
    ASSERT_EQ(captured.entries.size(), 2u);
    EXPECT_EQ(captured.count(LogLevel::Error, "INJECTED"), 1u);
    EXPECT_TRUE(captured.entries[0].trace);
    EXPECT_FALSE(captured.entries[1].trace);
}

}  // namespace

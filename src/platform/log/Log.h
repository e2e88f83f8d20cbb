#pragma once
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

std::string_view logLevelName(LogLevel level);

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(LogLevel level, std::string_view message) = 0;
    // A trace line: one of the game's designed diagnostic lines ("MOVEMENT COMPLETED",
    // "INJECTED"), at the level its design gives it. It tells what the game did, not that
    // something failed. By default written as any other line.
    virtual void writeTrace(LogLevel level, std::string_view message) { write(level, message); }
};

// Writes "info: ...", "warning: ...", "error: ..." lines, and trace lines as "trace info: ...",
// "trace error: ...", to standard error (or `out`), with what is not printable written out
// (printableText). A line that repeats the one before is held back, as system loggers do: when a
// different line comes, or when the sink goes (at exit), one line says how often it came again:
//
//     trace error: (0.002, 0.002, 0.002)
//     trace error: message repeated 137 times: [(0.002, 0.002, 0.002)]
class StderrSink final : public LogSink {
public:
    explicit StderrSink(std::FILE* out = nullptr) : out_(out) {}
    ~StderrSink() override { flush(); }
    StderrSink(const StderrSink&) = delete;
    StderrSink& operator=(const StderrSink&) = delete;

    void write(LogLevel level, std::string_view message) override;
    void writeTrace(LogLevel level, std::string_view message) override;
    // Writes the count of the repeats held back, if any.
    void flush();

private:
    void emit(std::string prefix, std::string_view message);

    std::FILE* out_;
    std::string lastPrefix_;
    std::string lastMessage_;
    size_t repeats_ = 0;
};

// Keeps every line in memory; tests read it back.
class CapturingSink final : public LogSink {
public:
    struct Entry {
        LogLevel level;
        std::string message;
        bool trace = false;
    };
    void write(LogLevel level, std::string_view message) override { entries.push_back({level, std::string(message)}); }
    void writeTrace(LogLevel level, std::string_view message) override {
        entries.push_back({level, std::string(message), true});
    }
    size_t count(LogLevel level) const;
    // The number of entries at `level` whose text contains `fragment`.
    size_t count(LogLevel level, std::string_view fragment) const;
    bool contains(std::string_view fragment) const;
    void clear() { entries.clear(); }

    std::vector<Entry> entries;
};

// The log: info, warning and error lines sent to every sink. By default it writes to stderr;
// tests swap that for a capturing sink. Sinks are not owned.
class Log {
public:
    Log();
    void info(std::string_view message) { write(LogLevel::Info, message); }
    void warning(std::string_view message) { write(LogLevel::Warning, message); }
    void error(std::string_view message) { write(LogLevel::Error, message); }
    void write(LogLevel level, std::string_view message);
    // A trace line (see LogSink::writeTrace): the game's designed diagnostics, not failures.
    void trace(LogLevel level, std::string_view message);

    void addSink(LogSink& sink);
    void removeSink(LogSink& sink);
    // Replaces every sink (the default stderr one too) with `sink`.
    void redirect(LogSink& sink);
    // Lines below this level are dropped (default: everything passes).
    void setMinimumLevel(LogLevel level) { minimum_ = level; }

private:
    StderrSink stderrSink_;
    std::vector<LogSink*> sinks_;
    LogLevel minimum_ = LogLevel::Info;
};

}  // namespace engine

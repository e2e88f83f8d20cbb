#pragma once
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
};

// Writes "info: ...", "warning: ...", "error: ..." lines to standard error.
class StderrSink final : public LogSink {
public:
    void write(LogLevel level, std::string_view message) override;
};

// Keeps every line in memory; tests read it back.
class CapturingSink final : public LogSink {
public:
    struct Entry {
        LogLevel level;
        std::string message;
    };
    void write(LogLevel level, std::string_view message) override { entries.push_back({level, std::string(message)}); }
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

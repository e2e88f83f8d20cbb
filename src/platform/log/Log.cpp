/*
 * Passes log lines at or above a minimum level to each registered sink in the order they were
 * added. The stderr sink folds consecutive identical lines into a count, while the capturing
 * sink's queries scan the entries it has stored.
 */
#include "platform/log/Log.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/PrintableText.h"

namespace engine {

std::string_view logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void StderrSink::write(LogLevel level, std::string_view message) { emit(std::string(logLevelName(level)), message); }

void StderrSink::writeTrace(LogLevel level, std::string_view message) {
    emit("trace " + std::string(logLevelName(level)), message);
}

void StderrSink::emit(std::string prefix, std::string_view message) {
    std::string text = printableText(message);
    // The prefix takes part in the comparison, so the same text at another level, or as a trace,
    // is a new line. Three equal lines print once and leave repeats_ at 2.
    if (!lastPrefix_.empty() && prefix == lastPrefix_ && text == lastMessage_) {
        ++repeats_;
        return;
    }
    // Must run before lastPrefix_ and lastMessage_ are replaced, since the count line is built
    // from them.
    flush();
    std::FILE* out = out_ ? out_ : stderr;
    std::fprintf(out, "%s: %s\n", prefix.c_str(), text.c_str());
    lastPrefix_ = std::move(prefix);
    lastMessage_ = std::move(text);
}

void StderrSink::flush() {
    if (repeats_ == 0) return;
    std::FILE* out = out_ ? out_ : stderr;
    std::fprintf(out, "%s: message repeated %zu %s: [%s]\n", lastPrefix_.c_str(), repeats_,
                 repeats_ == 1 ? "time" : "times", lastMessage_.c_str());
    // The last line stays remembered, so the same message after a flush is still held back and
    // counted from one.
    repeats_ = 0;
}

size_t CapturingSink::count(LogLevel level) const {
    return static_cast<size_t>(
        std::count_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.level == level; }));
}

size_t CapturingSink::count(LogLevel level, std::string_view fragment) const {
    return static_cast<size_t>(std::count_if(entries.begin(), entries.end(), [&](const Entry& e) {
        return e.level == level && e.message.find(fragment) != std::string::npos;
    }));
}

bool CapturingSink::contains(std::string_view fragment) const {
    return std::any_of(entries.begin(), entries.end(),
                       [&](const Entry& e) { return e.message.find(fragment) != std::string::npos; });
}

// The pointer to the member stays valid because StderrSink's deleted copy makes Log neither
// copyable nor movable.
Log::Log() { sinks_.push_back(&stderrSink_); }

void Log::write(LogLevel level, std::string_view message) {
    if (level < minimum_) return;
    for (LogSink* sink : sinks_) sink->write(level, message);
}

void Log::trace(LogLevel level, std::string_view message) {
    if (level < minimum_) return;
    for (LogSink* sink : sinks_) sink->writeTrace(level, message);
}

void Log::addSink(LogSink& sink) {
    // Adding a sink twice has no effect, so no line reaches it twice.
    if (std::find(sinks_.begin(), sinks_.end(), &sink) == sinks_.end()) sinks_.push_back(&sink);
}

void Log::removeSink(LogSink& sink) { sinks_.erase(std::remove(sinks_.begin(), sinks_.end(), &sink), sinks_.end()); }

void Log::redirect(LogSink& sink) {
    sinks_.clear();
    sinks_.push_back(&sink);
}

}  // namespace engine

#pragma once
#ifdef __EMSCRIPTEN__
#include <string>
#include <string_view>

#include "platform/log/Log.h"

namespace engine {

// The browser build's log: each line goes to the browser's console at its own level, info to
// console.info, warnings to console.warn, errors to console.error. (Standard error would make
// every line a warning.)
class ConsoleSink final : public LogSink {
public:
    void write(LogLevel level, std::string_view message) override { print(level, message); }
    // A trace line, at its level, as "trace: MOVEMENT COMPLETED".
    void writeTrace(LogLevel level, std::string_view message) override {
        print(level, "trace: " + std::string(message));
    }
    // For lines that come before there is a log (a page parameter the program does not know).
    static void print(LogLevel level, std::string_view message);
};

}  // namespace engine
#endif

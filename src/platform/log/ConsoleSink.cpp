/*
 * Sends log lines to the browser console, turning each LogLevel into the number by which the
 * JavaScript function picks the console method.
 */
#ifdef __EMSCRIPTEN__
#include "platform/log/ConsoleSink.h"

#include <emscripten.h>

#include <string>

namespace {

// JavaScript, which the C++ formatter would mangle:
// clang-format off
EM_JS(void, pawmendConsoleWrite, (int level, const char* text), {
    const line = UTF8ToString(text);
    if (level === 2) console.error(line);
    else if (level === 1) console.warn(line);
    else console.info(line);
});
// clang-format on

int consoleLevel(engine::LogLevel level) {
    switch (level) {
        case engine::LogLevel::Info:
            return 0;
        case engine::LogLevel::Warning:
            return 1;
        case engine::LogLevel::Error:
            return 2;
    }
    return 0;
}

}  // namespace

namespace engine {

void ConsoleSink::print(LogLevel level, std::string_view message) {
    // The view need not end in a null, so it is copied into a string, which lives until the call
    // returns.
    pawmendConsoleWrite(consoleLevel(level), std::string(message).c_str());
}

}  // namespace engine
#endif

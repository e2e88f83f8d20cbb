#pragma once
#include <span>
#include <string>
#include <string_view>

#include "app/AppOptions.h"

// The result of reading the command line: the options, or a one-line reason why not.
struct CliResult {
    AppOptions options;
    std::string error;  // empty when the command line was good
    bool ok() const { return error.empty(); }
};

// The pawmend command line. Flags take their value as the next argument or after '='.
class Cli {
public:
    // `args` excludes the program name.
    static CliResult parse(std::span<const std::string_view> args);
    static std::string helpText();
};

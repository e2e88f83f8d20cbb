#pragma once
#include <iosfwd>
#include <span>
#include <string_view>

// The whole `pawmend` program: reads the command line, runs the front end and prints the summary.
// Returns the exit code: 0 on success, 2 for a bad command line or a run that could not start.
int runProgram(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

#pragma once
#include <cstddef>
#include <string>

// Reads a regular file of at most `limit` bytes into `text`; false (and `problem` says why) for
// anything else.
bool readSmallFile(const std::string& path, size_t limit, std::string& text, std::string* problem = nullptr);

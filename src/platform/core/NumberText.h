#pragma once

#include <string>

namespace engine {

// A number as a message shows it: at most six significant digits, no trailing zeros ("0.5",
// "10000", "1e+09"), as a C++ stream writes one by default. Plain formatting, so the program
// needs no stream library for its messages.
std::string numberText(double value);

}  // namespace engine

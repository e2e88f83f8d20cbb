/*
 * Formats through snprintf; even the longest results, such as "-1.79769e+308", fit the 32-byte
 * buffer.
 */
#include "platform/core/NumberText.h"

#include <cstdio>

namespace engine {

std::string numberText(double value) {
    char text[32];
    const int length = std::snprintf(text, sizeof text, "%g", value);
    return length > 0 ? std::string(text, static_cast<size_t>(length)) : std::string();
}

}  // namespace engine

#pragma once
#include <string_view>

namespace engine {

// The app's version text, e.g. "0.1.0": the project version CMake passes as PAWMEND_VERSION.
std::string_view appVersion();

}  // namespace engine

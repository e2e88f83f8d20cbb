#pragma once
#include <string>
#include <system_error>

namespace engine {

// The system's text for an errno value ("No such file or directory"). Safe on any thread, unlike
// strerror, whose text may live in a buffer the threads share: the event file's writer and the
// delivery report failures on their own threads. (Header-only: the build's font baker compiles
// the file reader on its own.)
inline std::string systemErrorText(int error) { return std::generic_category().message(error); }

}  // namespace engine

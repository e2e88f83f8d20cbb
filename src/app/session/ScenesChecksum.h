#pragma once
#include <cstdint>
#include <string>

namespace engine {
class BuildList;
}

// The CRC-32 of the contents of the build list and every scene file it names (and of `extraFile`, a scene file
// outside the list, when given), in that order: a session replays the same only on the same
// scene files. A file that cannot be read counts as empty.
uint32_t scenesChecksum(const engine::BuildList& list, const std::string& extraFile);

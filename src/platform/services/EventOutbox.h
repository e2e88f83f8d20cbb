#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

// outbox.txt in the data directory: how far the collector has taken the recorded events, as the
// sequence number of the last event it took ("delivered 42"). It is written (atomically: a
// temporary file, synced, renamed over it) only after the collector took a batch, so a crash or
// a kill at any moment leaves either the old number or the new one; the old one only resends
// events the collector already has, which it knows by their ids.
namespace EventOutbox {

// The number in `directory`/outbox.txt: 0 when there is none. A file that is not a small
// regular file of that form counts as 0 (everything is sent again) and sets `problem`.
uint64_t read(const std::filesystem::path& directory, std::string* problem);

// Replaces outbox.txt with `delivered`; false with `problem` when it cannot be written.
bool write(const std::filesystem::path& directory, uint64_t delivered, std::string* problem);

}  // namespace EventOutbox

}  // namespace engine

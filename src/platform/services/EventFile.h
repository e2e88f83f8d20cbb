#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The files of the recorded events in the data directory:
//   events.jsonl   every recorded event, one JSON object a line, appended and never rewritten
//   events.1.jsonl the events before, once events.jsonl was full and renamed (see EventFileWriter)
//   install.txt    the install's id: 16 lower-case hex digits, made on first use
//   outbox.txt     how far the collector has taken the events (see EventOutbox)
//   events.dead-letter.jsonl  events the collector refused as malformed, as they were sent (see
//                  EventDelivery), kept for an operator to look at or send again
struct EventFiles {
    static constexpr std::string_view kEvents = "events.jsonl";
    static constexpr std::string_view kPrevious = "events.1.jsonl";
    static constexpr std::string_view kDeadLetter = "events.dead-letter.jsonl";
    static constexpr std::string_view kInstall = "install.txt";
    static constexpr std::string_view kOutbox = "outbox.txt";
    // Of events.jsonl only this much at its end is read when the program starts.
    static constexpr size_t kTailBytes = size_t{64} << 10;
};

// What a start finds in events.jsonl.
struct RecoveredEvents {
    uint64_t lastSequence = 0;  // the "seq" of its last whole line (0 when empty)
    uint64_t size = 0;          // its size after a torn last line was cut off
    bool tornLineCut = false;
};

// Reads the end of `file` (a regular file, or none yet): a last line without its newline (a
// write cut short by a crash or a kill) is cut off, and the last line's sequence number is
// found. When no line of the tail has one (a damaged file), the file's size stands in: every
// event took more than one byte, so no earlier number is as large. None with `problem` when the
// file is not a regular file or cannot be read or cut.
std::optional<RecoveredEvents> recoverEventFile(const std::filesystem::path& file, std::string* problem);

// The `"seq":N` of one event line; none when it has none.
std::optional<uint64_t> sequenceOfLine(std::string_view line);

// The install's id from `directory`/install.txt, made (16 random hex digits, written atomically)
// when missing or not of that form. None with `problem` when it cannot be written.
std::optional<std::string> installIdIn(const std::filesystem::path& directory, std::string* problem);

bool isInstallId(std::string_view text);

}  // namespace engine

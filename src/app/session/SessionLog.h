#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/Key.h"
#include "platform/input/PointerAction.h"

// Everything the outcome of a session depends on: the build and scene files it ran, the device's
// screen, the scene and saved level it started from, the settings it ran with (the non-secret
// values, and which services were on: never a key), and for every frame its time and the input
// the front end queued (with any reseed of the random generator before it, and the game being
// hidden or shown), then how it ended.
// Replaying the frames headless gives the same game, frame for frame.
struct SessionLog {
    // One change queued before a frame.
    struct Event {
        enum class Kind { Seed, Key, Pointer, Shown } kind = Kind::Pointer;
        uint64_t seed = 0;                                           // Seed: the generator's new seed
        engine::Key key = engine::Key::A;                            // Key
        bool down = false;                                           // Key; Shown: the game is shown
        engine::PointerAction action = engine::PointerAction::Move;  // Pointer
        engine::vec2 position{0.0f};                                 // Pointer, in the game's pixels
        int pointerId = 0;                                           // Pointer
    };
    // `repeat` frames of `seconds` each; only a single frame carries events.
    struct Frames {
        double seconds = 1.0 / 60.0;
        int64_t repeat = 1;
        std::vector<Event> events;
    };
    struct End {
        int64_t frames = 0;
        int level = 0;      // the saved level
        std::string scene;  // the scene loaded then
    };

    std::string version;          // of the build that recorded it
    uint32_t scenesChecksum = 0;  // of the build list and its scene files
    int screenWidth = 1080;
    int screenHeight = 1920;
    std::string scene;  // as the command line named it; empty: the build list's first
    int level = 0;      // the saved level at the start
    // A setting the session ran with: its key ("adNetwork.seed") and its value as JSON ("7",
    // "\"Release\"", "true"). Only keys given in the settings file, and never a secret one.
    struct Setting {
        std::string key;
        std::string value;
    };
    std::vector<Setting> settings;
    // A service whose keys are secret, and whether its keys were of their form (it was on).
    struct Service {
        std::string name;
        bool on = false;
    };
    std::vector<Service> services;
    std::vector<Frames> frames;
    std::optional<End> end;  // none when the session did not end cleanly (a crash)

    int64_t frameCount() const;
};

inline constexpr std::string_view kSessionHeader = "pawmend-session 1";
// Bounds for a log read from a file: what no real session reaches.
inline constexpr size_t kMaxSessionLogBytes = size_t{64} << 20;
inline constexpr size_t kMaxSessionEntries = size_t{4} << 20;  // frame lines and event lines
inline constexpr int64_t kMaxSessionFrames = 1'000'000'000;
inline constexpr size_t kMaxSessionSettings = 256;

// The text of a whole log (what the recorder writes as it goes, in one piece).
std::string formatSessionLog(const SessionLog& log);
// The lines of one run of frames (the recorder writes these as the session goes on).
std::string formatSessionFrames(const SessionLog::Frames& frames);
std::string formatSessionStart(const SessionLog& log);
std::string formatSessionSettings(const SessionLog& log);
std::string formatSessionEnd(const SessionLog::End& end);

struct SessionLogParse {
    std::optional<SessionLog> log;
    std::string problem;  // "line 12: ..." when there is no log
};
// Reads a log's text; refuses anything the writer would not write, naming the line.
SessionLogParse parseSessionLog(std::string_view text);

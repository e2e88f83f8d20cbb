#pragma once
#include <cstdint>
#include <optional>
#include <string>

// What the command line asked for. Empty strings and absent values mean "the default".
struct AppOptions {
    bool help = false;
    bool headless = false;
    std::optional<int64_t> frames;  // --frames N
    std::optional<double> seconds;  // --seconds S (simulated)
    std::string scene;              // --scene NAME; empty: the build list's first scene
    std::optional<int> level;       // --level N: saved as the current level before the first frame
    std::string dataDir;            // --data-dir DIR; empty: the user's data directory
    std::string scenesDir;          // --scenes DIR; empty: the source tree's scenes folder
    std::string screenshot;         // --screenshot FILE: a PNG of the last frame, drawn offscreen
    std::optional<int> autoplay;    // --autoplay N: the built-in player completes N levels (headless)
    bool autoplayStation = false;   // --autoplay-station: the built-in player treats the station's cat (headless)
    std::string screenshotDir;      // --screenshot-dir DIR: with --autoplay, a PNG per stage in DIR
    struct ScreenSize {
        int width = 0, height = 0;
        bool operator==(const ScreenSize&) const = default;
    };
    std::optional<ScreenSize> screen;  // --screen WxH: the device's screen in pixels (default 1080x1920)
    std::optional<uint64_t> seed;      // --seed N: the random draws of the run (default: kDefaultSeed headless)
    std::string settings;              // --settings FILE: keys and identifiers of services, checked when read
    std::string record;                // --record FILE: the session's log, for --replay
    std::string replay;                // --replay FILE: plays a recorded session headless
    bool fixedStep = false;            // --fixed-step: a window simulates kFrameSeconds per frame, like headless runs
    std::string soundFile;             // --sound-file FILE: what a player would hear, as a WAV file in game time
    bool mute = false;                 // --mute: no sound this run

    // Frames a headless run lasts when neither --frames nor --seconds is given.
    static constexpr int64_t kDefaultFrames = 600;
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    // Without --seed, headless runs draw from this seed, so they repeat exactly; a window draws
    // from a fresh seed each launch. Of the small seeds, one whose six levels from 0 (or from 1)
    // meet all four dogs and both animals, so a short default run sees every variant.
    static constexpr uint64_t kDefaultSeed = 3;
    static constexpr int kMinScreenSide = 64;
    static constexpr int kMaxScreenSide = 8192;

    // The number of 1/60 s frames the run lasts.
    int64_t frameCount() const;
};

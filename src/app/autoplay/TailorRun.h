#pragma once
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/AutoPlayer.h"
#include "app/autoplay/ScreenshotFolder.h"
#include "app/autoplay/TailorReader.h"
#include "app/autoplay/TargetReader.h"

class HeadlessFrontEnd;

// Plays the tailor scene on a started headless front end through the built-in player: the finger
// held down until the path scissors are finished completely, then the finish panel until it has
// settled (where a player would tap it). With a screenshot folder it writes one PNG per stage,
// `tailor-K-STAGE.png`. It stops after the time-out, saying what it waited for.
//
// On a front end that replays a recorded session, the recording plays instead of the player and
// the run reports it the same way until the recording ends.
class TailorRun {
public:
    struct Options {
        std::string screenshotDir;  // empty: no screenshots
        double timeoutSeconds = 180.0;
        // Called before every frame with what the player read (tests watch the game through it).
        std::function<void(const TargetReading&)> observer;
    };
    struct Result {
        int pathsCut = 0;
        int paths = 0;
        std::optional<double> finishedAfter;  // simulated seconds until finished completely
        double seconds = 0.0;                 // simulated, the whole run
        int64_t frames = 0;
        bool completed = false;  // finished completely and the finish panel open
        std::string problem;     // why not
    };

    TailorRun(HeadlessFrontEnd& game, Options options);

    // Plays; writes the run's line to `out` and problems to `err`. True when the scene was finished
    // completely (a replay: whatever it showed) and every screenshot was written.
    bool play(std::ostream& out, std::ostream& err);

    const Result& result() const { return result_; }
    const std::vector<std::string>& screenshots() const { return shots_.paths(); }
    // Whether a screenshot of the folder could not be written (which fails the run).
    bool screenshotsFailed() const { return shots_.failed(); }
    // "tailor: 3 of 3 paths cut, finished completely in 6.43 s simulated"
    static std::string describe(const Result& result);

private:
    void photograph(const TargetReading& reading, int64_t stageFrames, std::ostream& err);

    HeadlessFrontEnd& game_;
    Options options_;
    AutoPlayer player_;
    TargetReader watcher_;  // reads the game while a recording plays
    TailorReader tailor_;
    Result result_;
    ScreenshotFolder shots_;
    std::vector<std::string> stagesShot_;
};

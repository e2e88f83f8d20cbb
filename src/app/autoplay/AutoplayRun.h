#pragma once
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/autoplay/AutoPlayer.h"
#include "app/autoplay/LevelResult.h"
#include "app/autoplay/ScreenshotFolder.h"

class HeadlessFrontEnd;

// Plays levels one after another on a started headless front end, through the built-in player,
// across scene loads: a level is done when the saved level has moved past it (a finish panel's
// button was tapped), or, at the last level, whose button plays it again, when its finish panel
// has been left. With a screenshot folder it writes one PNG per stage it meets. It stops at
// the first level it cannot complete within the time-out.
//
// On a front end that replays a recorded session, the recording plays instead of the player:
// the run watches the same levels and stages and reports them the same way, until the recording
// ends (no time-out, no reseeding of its own: the recording holds its seeds).
class AutoplayRun {
public:
    struct Options {
        int levels = 1;
        std::string screenshotDir;  // empty: no screenshots
        double levelTimeoutSeconds = kDefaultLevelTimeoutSeconds;
        // Called before every frame with the level so far and what the player read (tests watch
        // the game through it).
        std::function<void(const LevelResult&, const TargetReading&)> observer;
    };
    // Simulated seconds after which a level counts as not completed; a level takes well under a minute.
    static constexpr double kDefaultLevelTimeoutSeconds = 180.0;
    // A stage with nothing to touch (the gauze wrapping) is photographed this long after it begins.
    static constexpr double kWaitingStageShotSeconds = 2.5;

    AutoplayRun(HeadlessFrontEnd& game, Options options);

    // Plays the levels; writes one line per level to `out` and problems to `err`. True when every
    // level was completed and every screenshot written.
    bool play(std::ostream& out, std::ostream& err);

    const std::vector<LevelResult>& results() const { return results_; }
    // "N of M levels completed (kinds), S s simulated, F frames"
    std::string summary() const;
    static std::string describe(const LevelResult& result);
    const std::vector<std::string>& screenshots() const { return shots_.paths(); }

private:
    LevelResult playLevel(int level, std::ostream& err);
    bool replaying() const;
    void photograph(const LevelResult& level, const TargetReading& reading, int64_t stageFrames, std::ostream& err);

    HeadlessFrontEnd& game_;
    Options options_;
    AutoPlayer player_;
    TargetReader watcher_;  // reads the game while a recording plays
    std::vector<LevelResult> results_;
    ScreenshotFolder shots_;
    std::vector<std::string> stagesShot_;  // of the level being played
};

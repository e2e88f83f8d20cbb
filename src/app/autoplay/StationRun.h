#pragma once
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/ScreenshotFolder.h"
#include "app/autoplay/StationPlayer.h"

class HeadlessFrontEnd;
class SessionReplay;

// Plays the pet-care station on a started headless front end (the station scene loaded) through
// the built-in station player until the finish panel opens, and reports one line naming each
// treatment and its count. A treatment not done within the time-out ends the run with what the
// player waited for. With a screenshot folder it writes a PNG of each treatment once the finger
// has touched the screen for a few frames in it (past the tool bar's two-frame tap, so the
// picture shows the treatment at work in its own view), or a moment in when nothing is touched.
// On a replay the recording's input plays instead of the player, and the line says how far the
// treatments came by the recording's end.
class StationRun {
public:
    static constexpr double kTreatmentTimeoutSeconds = 180.0;
    static constexpr int kShotAfterTouchFrames = 8;
    static constexpr double kWaitingShotSeconds = 2.5;  // into a stage with nothing touched

    StationRun(HeadlessFrontEnd& game, std::string screenshotDir) : game_(game), shots_(std::move(screenshotDir)) {}

    // True when every treatment was done and every screenshot written.
    bool play(std::ostream& out, std::ostream& err);
    const std::vector<std::string>& screenshots() const { return shots_.paths(); }

private:
    bool replay(SessionReplay& recording, std::ostream& out);
    void noteFinish();
    void report(double start, std::ostream& out) const;
    void photograph(const std::string& stage, std::ostream& err);

    HeadlessFrontEnd& game_;
    ScreenshotFolder shots_;
    std::optional<double> finishedAt_;  // the game time the station finished
};

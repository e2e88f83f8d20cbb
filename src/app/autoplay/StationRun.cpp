/*
 * Runs the station scene frame by frame, either with the built-in player or from a recording, and
 * prints one line on how far the treatments came. With the player, a pass of the loop lets it put
 * its finger into the input, runs the frame that sees that input, then checks for the finish, the
 * picture and the time-out. A recording skips the player, the pictures and the time-out. Both
 * paths share noteFinish and report, so finishedAt_ must be noted after a frame and before the
 * report.
 */
#include "app/autoplay/StationRun.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <ostream>

#include "app/AppOptions.h"
#include "app/HeadlessFrontEnd.h"
#include "app/session/SessionReplay.h"
#include "petcare/StationProgress.h"
#include "platform/core/App.h"

bool StationRun::play(std::ostream& out, std::ostream& err) {
    if (SessionReplay* recording = game_.replay()) return replay(*recording, out);
    StationPlayer player(game_.app());
    const double start = game_.app().time().time();
    double stageStart = start;
    int touchFrames = 0;  // of the stage
    std::string stage;
    std::vector<std::string> shot;
    while (!player.finished()) {
        player.beforeFrame();
        if (player.stage() != stage) {
            stage = player.stage();
            stageStart = game_.secondsRun();
            touchFrames = 0;
        }
        if (player.touching()) ++touchFrames;
        game_.frame();
        noteFinish();
        const double inStage = game_.secondsRun() - stageStart;
        // Either condition is enough: eight frames of touching, not necessarily in a row, or 2.5
        // simulated seconds in the stage. The search through `shot` keeps a stage that comes back
        // from being photographed twice.
        const bool ready = touchFrames >= kShotAfterTouchFrames || inStage >= kWaitingShotSeconds;
        if (shots_.enabled() && stage != "loading" && ready &&
            std::find(shot.begin(), shot.end(), stage) == shot.end()) {
            shot.push_back(stage);
            photograph(std::to_string(shot.size()) + "-" + stage, err);
        }
        // The limit is for one stage, not the run: a change of stage restarts it, so a run may
        // last longer than 180 s.
        if (inStage > kTreatmentTimeoutSeconds) {
            StationProgress* progress = game_.app().findComponent<StationProgress>();
            err << "pawmend: station: " << stage << " not done within " << kTreatmentTimeoutSeconds
                << " s simulated; waiting for " << (player.waitingFor().empty() ? "its targets" : player.waitingFor())
                << (progress ? " (" + progress->summary() + ")" : std::string()) << "\n";
            return false;
        }
    }
    // The finish panel a moment later, behind it the whole cat.
    for (int i = 0; i < 70; ++i) game_.frame();
    if (shots_.enabled()) photograph(std::to_string(shot.size() + 1) + "-finish", err);
    report(start, out);
    return !shots_.failed();
}

void StationRun::noteFinish() {
    const StationProgress* progress = game_.app().findComponent<StationProgress>();
    // Only the first finished frame counts; later calls leave the time alone. The scene may have
    // no progress component, hence the null test.
    if (!finishedAt_ && progress && progress->finished()) finishedAt_ = game_.app().time().time();
}

// When the station itself finished (the frame its finish panel opened), so a run and its replay
// report the same time.
void StationRun::report(double start, std::ostream& out) const {
    StationProgress* progress = game_.app().findComponent<StationProgress>();
    out << "pawmend: station: " << (progress ? progress->summary() : std::string("?"));
    if (finishedAt_) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.1f", *finishedAt_ - start);
        out << ", completed in " << seconds << " s simulated\n";
    } else {
        out << ", NOT completed when the recording ends\n";
    }
}

bool StationRun::replay(SessionReplay& recording, std::ostream& out) {
    const double start = game_.app().time().time();
    // The recording supplies both the input and the length of the next frame, and an empty result
    // ends the loop.
    while (const std::optional<double> frameSeconds = recording.queueNextFrame(game_.app())) {
        game_.frame(*frameSeconds);
        noteFinish();
    }
    report(start, out);
    return true;
}

void StationRun::photograph(const std::string& stage, std::ostream& err) {
    shots_.save(game_.app(), "station-" + stage + ".png", err);
}

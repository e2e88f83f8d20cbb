/*
 * Drives the tailor scene until the finish panel can be tapped, the time-out passes or a recording
 * ends, then prints the result. A pass of the loop takes a reading, shows it to the observer,
 * perhaps photographs it, tests the stop conditions and only then runs a frame. The reading comes
 * from the player, which also touches the screen, or on a replay from the watcher, which only
 * looks while the recording supplies the input.
 */
#include "app/autoplay/TailorRun.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "app/HeadlessFrontEnd.h"
#include "app/autoplay/SecondsText.h"

namespace {

// Seconds of a stage with nothing to touch before it is photographed.
constexpr double kWaitingStageShotSeconds = 2.5;

}  // namespace

// shots_ takes the folder from options_, because the parameter has been moved from by then. This
// relies on options_ being declared before shots_ in the class.
TailorRun::TailorRun(HeadlessFrontEnd& game, Options options)
    : game_(game),
      options_(std::move(options)),
      player_(game.app()),
      watcher_(game.app()),
      tailor_(game.app()),
      shots_(options_.screenshotDir) {}

bool TailorRun::play(std::ostream& out, std::ostream& err) {
    result_ = Result();
    SessionReplay* replay = game_.replay();
    // Counting whole frames avoids comparing a summed-up time. With frames of 1/60 s, for example,
    // 180 s would be 10800 frames.
    const int64_t frameLimit = std::llround(options_.timeoutSeconds / AppOptions::kFrameSeconds);
    std::string stage;
    int64_t stageBegan = 0;
    TargetReading watched;
    while (true) {
        const TargetReading& reading = replay ? (watched = watcher_.read()) : player_.beforeFrame();
        if (reading.stage != stage) {
            stage = reading.stage;
            stageBegan = result_.frames;
        }
        if (options_.observer) options_.observer(reading);
        photograph(reading, result_.frames - stageBegan, err);
        // Done once the finish panel has settled: a player would tap it now.
        if (reading.stage == "finish" && reading.touches()) {
            result_.completed = true;
            break;
        }
        // Only a live run can time out; a replay is bounded by its recording. The path named is
        // the one after those already cut: with 2 cut, path 3.
        if (!replay && result_.frames >= frameLimit) {
            result_.problem =
                reading.touches()
                    ? "the finger still held down on path " + std::to_string(tailor_.pathsCut() + 1)
                    : "waiting for " + (reading.waitingFor.empty() ? std::string("nothing known") : reading.waitingFor);
            break;
        }
        const std::optional<double> frameSeconds =
            replay ? replay->queueNextFrame(game_.app()) : AppOptions::kFrameSeconds;
        if (!frameSeconds) {
            result_.problem = "the recording ends in stage " + (stage.empty() ? std::string("(none)") : stage);
            break;
        }
        game_.frame(*frameSeconds);
        ++result_.frames;
        result_.seconds += *frameSeconds;
        // Set once, after the frame's length has been added, so the time includes the frame in
        // which the last path was finished.
        if (!result_.finishedAfter && tailor_.finished()) result_.finishedAfter = result_.seconds;
    }
    result_.pathsCut = tailor_.pathsCut();
    result_.paths = tailor_.pathCount();
    // A recording may end any time after the run was finished completely.
    if (replay && result_.finishedAfter) {
        result_.completed = true;
        result_.problem.clear();
    }
    out << "pawmend: " << describe(result_) << "\n";
    // A replay succeeds however far it came, so there only a failed screenshot gives false.
    return (replay || result_.completed) && !shots_.failed();
}

std::string TailorRun::describe(const Result& result) {
    std::string line =
        "tailor: " + std::to_string(result.pathsCut) + " of " + std::to_string(result.paths) + " paths cut, ";
    // Both are needed: if the paths are all cut but the panel never settled, the line says NOT
    // finished and gives the problem.
    if (result.completed && result.finishedAfter)
        return line + "finished completely in " + secondsText(*result.finishedAfter) + " s simulated";
    return line + "NOT finished completely after " + secondsText(result.seconds) + " s simulated: " + result.problem;
}

// One picture per stage: at its first touch, or, for a stage with nothing to touch, a moment in.
void TailorRun::photograph(const TargetReading& reading, int64_t stageFrames, std::ostream& err) {
    if (!shots_.enabled() || shots_.failed() || reading.stage.empty()) return;
    if (std::find(stagesShot_.begin(), stagesShot_.end(), reading.stage) != stagesShot_.end()) return;
    const bool settledWait = static_cast<double>(stageFrames) * AppOptions::kFrameSeconds >= kWaitingStageShotSeconds;
    if (!reading.touches() && !settledWait) return;
    // Added before saving, so the file numbers start at 1 and follow the order in which stages
    // were photographed.
    stagesShot_.push_back(reading.stage);
    shots_.save(game_.app(), "tailor-" + std::to_string(stagesShot_.size()) + "-" + reading.stage + ".png", err);
}

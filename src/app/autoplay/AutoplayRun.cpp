/*
 * Drives a headless game level by level and turns what it reads into LevelResults, report lines
 * and pictures. play() calls playLevel() for whichever level is saved at that moment, so progress
 * comes from the game itself and not from a counter here. Inside a level each pass reads the game,
 * notes stage changes, shows the state to the observer and the camera, and only then runs one
 * frame. A non-empty problem text is what marks a level as failed, and describe() and summary()
 * work from the stored results alone, apart from the screenshot and service totals.
 */
#include "app/autoplay/AutoplayRun.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>

#include "app/HeadlessFrontEnd.h"
#include "app/autoplay/SecondsText.h"
#include "platform/services/LocalAdNetwork.h"
#include "platform/services/ServiceClients.h"
#include "shell/PrefManager.h"

AutoplayRun::AutoplayRun(HeadlessFrontEnd& game, Options options)
    : game_(game),
      options_(std::move(options)),
      player_(game.app()),
      watcher_(game.app()),
      shots_(options_.screenshotDir) {}

bool AutoplayRun::replaying() const { return game_.replay() != nullptr; }

bool AutoplayRun::play(std::ostream& out, std::ostream& err) {
    results_.clear();
    // A replay goes on level by level until its recording ends.
    const int levels = replaying() ? std::numeric_limits<int>::max() : options_.levels;
    for (int i = 0; i < levels; ++i) {
        results_.push_back(playLevel(PrefManager::GetCurrentLevel(), err));
        out << "pawmend: " << describe(results_.back()) << "\n";
        if (!results_.back().completed) break;
        if (replaying() && game_.replay()->finished()) break;
    }
    out << "pawmend: " << (replaying() ? "replay: " : "autoplay: ") << summary() << "\n";
    // In a replay `levels` is the largest int, which the count does not reach, so replaying() has
    // to stand in for it. A replay therefore returns true even if its last level was cut off,
    // unless a screenshot failed.
    const bool allCompleted = static_cast<int>(results_.size()) == levels && results_.back().completed;
    return (replaying() || allCompleted) && !shots_.failed();
}

LevelResult AutoplayRun::playLevel(int level, std::ostream& err) {
    LevelResult result;
    result.level = level;
    SessionReplay* replay = game_.replay();
    if (!replay) game_.seedForLevel(level);
    player_.reset();
    watcher_.reset();
    stagesShot_.clear();
    // Read after reset(), so the difference taken at the end is this level's own count. In a
    // replay the player is not run and the difference is 0.
    const int gesturesBefore = player_.gesturesMade();
    // The time-out is turned into a number of frames, so it measures simulated time and does not
    // depend on how fast the machine runs.
    const int64_t frameLimit = std::llround(options_.levelTimeoutSeconds / AppOptions::kFrameSeconds);
    std::string stage;
    int64_t stageBegan = 0;
    TargetReading watched;
    bool panelSeen = false;
    // A change of the saved level ends the loop with no problem set, which counts as completed.
    while (PrefManager::GetCurrentLevel() == level) {
        if (!replay && result.frames >= frameLimit) {
            // This is the reading from before the last frame run, as no new one has been taken in
            // this pass.
            const TargetReading& last = player_.reading();
            result.problem =
                "stuck in stage " + (last.stage.empty() ? std::string("(none)") : last.stage) + ", " +
                (last.touches() ? "touching " + std::to_string(last.points.size()) + " points without effect, " +
                                      std::to_string(last.targetsLeft) + " targets left"
                                : "waiting for " + last.waitingFor);
            break;
        }
        // Both branches are lvalues, so `reading` refers to `watched` or to the player's own
        // reading without a copy; `watched` is declared outside the loop to hold the replay's
        // value.
        const TargetReading& reading = replay ? (watched = watcher_.read()) : player_.beforeFrame();
        // The last level's button plays it again without moving the saved level on: it is done once
        // its finish panel has been left.
        if (panelSeen && reading.stage != "finish" && level == PrefManager::kLastLevel) break;
        // Stays true for the rest of the level, so that leaving the panel can be told from not
        // having reached it yet.
        panelSeen = panelSeen || reading.stage == "finish";
        // Kind and variant keep their last known value, so a reading that cannot tell them does
        // not wipe them out.
        if (reading.kind != LevelKind::unknown) result.kind = reading.kind;
        if (!reading.variant.empty()) result.variant = reading.variant;
        // A stage that comes back after another one gets a second entry with its new starting
        // frame.
        if (reading.stage != stage) {
            stage = reading.stage;
            stageBegan = result.frames;
            result.stages.push_back({stage, result.frames});
        }
        if (options_.observer) options_.observer(result, reading);
        photograph(result, reading, result.frames - stageBegan, err);
        // A replay supplies each frame's own length, so its seconds may differ from frames times
        // kFrameSeconds. An empty value means the recording has run out in mid-level.
        const std::optional<double> seconds = replay ? replay->queueNextFrame(game_.app()) : AppOptions::kFrameSeconds;
        if (!seconds) {
            result.problem = "the recording ends in stage " + (stage.empty() ? std::string("(none)") : stage);
            break;
        }
        game_.frame(*seconds);
        ++result.frames;
        result.seconds += *seconds;
    }
    // Any break that means failure must set `problem` first, or the level is reported as
    // completed.
    result.completed = result.problem.empty();
    result.gestures = player_.gesturesMade() - gesturesBefore;
    return result;
}

// One picture per stage: at its first touch, or, for a stage with nothing to touch, a moment in.
void AutoplayRun::photograph(const LevelResult& level, const TargetReading& reading, int64_t stageFrames,
                             std::ostream& err) {
    if (!shots_.enabled() || shots_.failed()) return;
    if (reading.stage.empty() || reading.stage == "loading") return;
    // Compared by name over the whole level, so a stage that comes back is not pictured twice.
    if (std::find(stagesShot_.begin(), stagesShot_.end(), reading.stage) != stagesShot_.end()) return;
    // With frames of a sixtieth of a second, 2.5 s is reached at frame 150 of the stage.
    const bool settledWait = static_cast<double>(stageFrames) * AppOptions::kFrameSeconds >= kWaitingStageShotSeconds;
    if (!reading.touches() && !settledWait) return;
    stagesShot_.push_back(reading.stage);
    // The stage was added just above, so numbering starts at 1: the second picture of level 3
    // could be "level-3-scar-2-finish.png".
    const std::string name = "level-" + std::to_string(level.level) + "-" + std::string(levelKindName(reading.kind)) +
                             "-" + std::to_string(stagesShot_.size()) + "-" + reading.stage + ".png";
    shots_.save(game_.app(), name, err);
}

std::string AutoplayRun::describe(const LevelResult& result) {
    std::string line = "level " + std::to_string(result.level) + ": " + std::string(levelKindName(result.kind));
    if (!result.variant.empty()) line += " (" + result.variant + ")";
    if (result.completed) {
        line += ", " + secondsText(result.seconds) + " s simulated, " + std::to_string(result.frames) + " frames";
        std::string stages;
        for (const LevelResult::Stage& stage : result.stages) {
            if (stage.name == "loading") continue;
            stages += (stages.empty() ? "" : ", ") + stage.name + " from " +
                      secondsText(static_cast<double>(stage.frame) * AppOptions::kFrameSeconds) + " s";
        }
        return stages.empty() ? line : line + " (" + stages + ")";
    }
    return line + ", NOT completed after " + secondsText(result.seconds) + " s simulated (" +
           std::to_string(result.frames) + " frames): " + result.problem;
}

std::string AutoplayRun::summary() const {
    int completed = 0;
    int64_t frames = 0;
    std::string kinds;
    for (const LevelResult& result : results_) {
        if (result.completed) ++completed;
        frames += result.frames;
        kinds += (kinds.empty() ? "" : ", ") + std::string(levelKindName(result.kind));
    }
    // A replay has no planned number of levels, so it is measured against those it met. Otherwise
    // the plan counts: a run of 5 that fails at its third level reads "2 of 5 levels completed".
    const size_t levels = replaying() ? results_.size() : static_cast<size_t>(options_.levels);
    std::string text = std::to_string(completed) + " of " + std::to_string(levels) + " levels completed";
    if (!kinds.empty()) text += " (" + kinds + ")";
    double simulated = 0.0;
    for (const LevelResult& result : results_) simulated += result.seconds;
    text += ", " + secondsText(simulated) + " s simulated, " + std::to_string(frames) + " frames";
    if (!shots_.paths().empty()) text += ", " + std::to_string(shots_.paths().size()) + " screenshots";
    if (const engine::ServiceClients* services = game_.app().findModule<engine::ServiceClients>()) {
        if (const engine::LocalAdNetwork* ads = services->localAds())
            text += ", " + std::to_string(ads->adsDisplayed()) + " ads shown and " + std::to_string(ads->adsClosed()) +
                    " closed";
        text += ", " + std::to_string(services->eventsRecorded()) + " events recorded";
    }
    return text;
}

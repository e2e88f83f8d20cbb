#include "app/Program.h"

#include <ostream>
#include <string>
#include <vector>

#include "app/Cli.h"
#include "app/HeadlessFrontEnd.h"
#include "app/WindowFrontEnd.h"
#include "app/autoplay/AutoplayRun.h"
#include "app/autoplay/StationRun.h"
#include "app/autoplay/TailorRun.h"
#include "platform/core/PrintableText.h"
#include "platform/gl/Screenshot.h"
#include "shell/PrefManager.h"

namespace {
constexpr int kUsageError = 2;
constexpr int kScreenshotError = 1;
constexpr int kLevelNotCompleted = 1;
constexpr int kReplayDrifted = 1;

// Writes the screenshot the options ask for; the exit code.
int finish(engine::App& app, const AppOptions& options, std::ostream& out, std::ostream& err) {
    if (options.screenshot.empty()) return 0;
    std::string problem;
    if (!engine::gl::saveScreenshot(app, options.screenshot, &problem)) {
        err << "pawmend: no screenshot: " << problem << "\n";
        return kScreenshotError;
    }
    out << "pawmend: screenshot written to " << options.screenshot << "\n";
    return 0;
}

// How a replay ended against its recording: one line, and whether it ended as recorded.
bool reportReplayEnd(HeadlessFrontEnd& frontEnd, std::ostream& out) {
    const std::optional<SessionLog::End>& recorded = frontEnd.replay()->log().end;
    const int level = PrefManager::GetCurrentLevel();
    if (!recorded) {
        out << "pawmend: replay: the recording has no end (the session stopped without finishing its log); all "
            << frontEnd.framesRun() << " recorded frames played, saved level " << level << "\n";
        return true;
    }
    if (recorded->frames == frontEnd.framesRun() && recorded->level == level &&
        recorded->scene == frontEnd.sceneName()) {
        out << "pawmend: replay: ended as recorded: " << recorded->frames << " frames, saved level " << level
            << ", scene " << engine::printableText(recorded->scene) << "\n";
        return true;
    }
    out << "pawmend: replay: drifted from the recording, which ended after " << recorded->frames
        << " frames at saved level " << recorded->level << " in scene " << engine::printableText(recorded->scene)
        << "; the replay ended at saved level " << level << " in scene " << frontEnd.sceneName() << "\n";
    return false;
}

// --autoplay and --replay: levels (or the tailor scene, or the station) played headless, by the built-in player or
// by a recording, and reported level by level; a replay then says whether it ended where its
// recording did. The exit code.
int playLevels(const AppOptions& options, std::ostream& out, std::ostream& err) {
    HeadlessFrontEnd frontEnd(options);
    // The per-level lines are the run's report; the game's info lines would bury them.
    frontEnd.app().log().setMinimumLevel(engine::LogLevel::Warning);
    if (!frontEnd.start()) {
        err << "pawmend: " << frontEnd.error() << "\n";
        return kUsageError;
    }
    bool played = false;
    std::vector<std::string> screenshots;
    if (frontEnd.sceneName() == "tailor") {
        // The tailor scene, which no level leads to, is played (or replayed) once.
        TailorRun::Options runOptions;
        runOptions.screenshotDir = options.screenshotDir;
        TailorRun run(frontEnd, runOptions);
        played = run.play(out, err);
        screenshots = run.screenshots();
    } else if (frontEnd.sceneName() == "station") {
        // The station, which no level leads to either, is treated (or replayed) once.
        StationRun run(frontEnd, options.screenshotDir);
        played = run.play(out, err);
        screenshots = run.screenshots();
    } else {
        AutoplayRun::Options runOptions;
        if (options.autoplay) runOptions.levels = *options.autoplay;
        runOptions.screenshotDir = options.screenshotDir;
        AutoplayRun run(frontEnd, runOptions);
        played = run.play(out, err);
        screenshots = run.screenshots();
    }
    frontEnd.finishRecording();
    if (!screenshots.empty())
        out << "pawmend: " << screenshots.size() << " screenshots in " << options.screenshotDir << "\n";
    if (frontEnd.replay()) out << "pawmend: " << frontEnd.summary() << "\n";
    const int shot = finish(frontEnd.app(), options, out, err);
    if (frontEnd.replay() && !reportReplayEnd(frontEnd, out)) return kReplayDrifted;
    if (!played) return frontEnd.replay() ? kScreenshotError : kLevelNotCompleted;
    return shot;
}

// --autoplay-station: the same as --autoplay 1 --scene station.
int playStation(AppOptions options, std::ostream& out, std::ostream& err) {
    options.scene = "station";
    options.autoplay = 1;
    return playLevels(options, out, err);
}

}  // namespace

int runProgram(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    CliResult cli = Cli::parse(args);
    if (!cli.ok()) {
        err << "pawmend: " << cli.error << " (see pawmend --help)\n";
        return kUsageError;
    }
    if (cli.options.help) {
        out << Cli::helpText();
        return 0;
    }
    if (cli.options.autoplayStation) return playStation(cli.options, out, err);
    if (cli.options.autoplay || !cli.options.replay.empty()) return playLevels(cli.options, out, err);
    if (!cli.options.headless) {
        if (WindowFrontEnd::displayAvailable()) {
            WindowFrontEnd window(cli.options);
            if (window.start()) {
                window.run();
                window.close();
                window.finishRecording();
                out << "pawmend: " << window.summary() << "\n";
                return finish(window.app(), cli.options, out, err);
            }
            if (!window.windowFailed()) {
                err << "pawmend: " << window.error() << "\n";
                return kUsageError;
            }
            out << "pawmend: no window (" << window.error() << "); running headless\n";
        } else {
            out << "pawmend: no display; running headless\n";
        }
    }

    HeadlessFrontEnd frontEnd(cli.options);
    if (!frontEnd.start()) {
        err << "pawmend: " << frontEnd.error() << "\n";
        return kUsageError;
    }
    frontEnd.run();
    frontEnd.finishRecording();
    out << "pawmend: " << frontEnd.summary() << "\n";
    return finish(frontEnd.app(), cli.options, out, err);
}

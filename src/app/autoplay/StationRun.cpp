#include "app/autoplay/StationRun.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <ostream>

#include "app/AppOptions.h"
#include "app/HeadlessFrontEnd.h"
#include "petcare/StationProgress.h"
#include "platform/core/App.h"
#include "platform/gl/Screenshot.h"

bool StationRun::play(std::ostream& out, std::ostream& err) {
    StationPlayer player(game_.app());
    const double start = game_.app().time().time();
    double stageStart = start;
    std::string stage;
    std::vector<std::string> shot;
    while (!player.finished()) {
        player.beforeFrame();
        if (player.stage() != stage) {
            stage = player.stage();
            stageStart = game_.secondsRun();
        }
        game_.frame();
        const double inStage = game_.secondsRun() - stageStart;
        if (!shots_.empty() && stage != "loading" && inStage >= kShotAfterSeconds &&
            std::find(shot.begin(), shot.end(), stage) == shot.end()) {
            shot.push_back(stage);
            photograph(std::to_string(shot.size()) + "-" + stage, err);
        }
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
    if (!shots_.empty()) photograph(std::to_string(shot.size() + 1) + "-finish", err);
    StationProgress* progress = game_.app().findComponent<StationProgress>();
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", player.finishedAt() - start);
    out << "pawmend: station: " << (progress ? progress->summary() : std::string("?")) << ", completed in " << seconds
        << " s simulated\n";
    return !shotFailed_;
}

void StationRun::photograph(const std::string& stage, std::ostream& err) {
    if (shotFailed_) return;
    std::error_code ignored;
    std::filesystem::create_directories(shots_, ignored);
    const std::string path = (std::filesystem::path(shots_) / ("station-" + stage + ".png")).string();
    std::string problem;
    if (!engine::gl::saveScreenshot(game_.app(), path, &problem)) {
        err << "pawmend: no screenshot: " << problem << "\n";
        shotFailed_ = true;
        return;
    }
    screenshots_.push_back(path);
}

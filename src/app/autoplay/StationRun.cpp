#include "app/autoplay/StationRun.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

#include "app/AppOptions.h"
#include "app/HeadlessFrontEnd.h"
#include "petcare/StationProgress.h"
#include "platform/core/App.h"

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
        if (shots_.enabled() && stage != "loading" && inStage >= kShotAfterSeconds &&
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
    if (shots_.enabled()) photograph(std::to_string(shot.size() + 1) + "-finish", err);
    StationProgress* progress = game_.app().findComponent<StationProgress>();
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", player.finishedAt() - start);
    out << "pawmend: station: " << (progress ? progress->summary() : std::string("?")) << ", completed in " << seconds
        << " s simulated\n";
    return !shots_.failed();
}

void StationRun::photograph(const std::string& stage, std::ostream& err) {
    shots_.save(game_.app(), "station-" + stage + ".png", err);
}

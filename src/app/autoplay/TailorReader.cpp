/*
 * Turns the state of the path scissors into one instruction for a finger, and gives the progress
 * counts that go with it. Each call looks the scene's components up afresh and keeps no pointer to
 * them, so nothing goes stale when a scene is replaced. Without scissors the counts are 0 and the
 * run is not finished.
 */
#include "app/autoplay/TailorReader.h"

#include <algorithm>
#include <string>

#include "platform/core/App.h"
#include "rescue/MakasPAthFollowMech.h"
#include "rescue/TailorDirector.h"

// The search through the scene is only for a scene without a director; a director whose `scissors`
// is empty gives nullptr.
MakasPAthFollowMech* TailorReader::scissors() const {
    TailorDirector* found = director();
    return found ? found->scissors.get() : app_.findComponent<MakasPAthFollowMech>();
}

TailorDirector* TailorReader::director() const { return app_.findComponent<TailorDirector>(); }

engine::SceneObject* TailorReader::finishPanel() const {
    TailorDirector* found = director();
    return found ? found->finishPanel.get() : nullptr;
}

bool TailorReader::finished() const {
    const MakasPAthFollowMech* cutter = scissors();
    return cutter && cutter->isFinishedCompletely;
}

int TailorReader::pathCount() const {
    const MakasPAthFollowMech* cutter = scissors();
    return cutter ? static_cast<int>(cutter->paths.size()) : 0;
}

int TailorReader::pathsCut() const {
    const MakasPAthFollowMech* cutter = scissors();
    // The clamp keeps the count within the paths there are: with 3 paths, an index of 4 reads as
    // 3, so `targetsLeft` cannot go negative.
    return cutter ? std::clamp(cutter->pathindex, 0, pathCount()) : 0;
}

TargetReading TailorReader::read(bool cameraAtRest) const {
    TargetReading reading;
    reading.kind = LevelKind::tailor;
    reading.stage = "cut";
    const MakasPAthFollowMech* cutter = scissors();
    if (!cutter) {
        reading.waitingFor = "the path scissors";
        return reading;
    }
    reading.targetsLeft = pathCount() - pathsCut();
    if (cutter->isFinishedCompletely) {
        reading.waitingFor = "the finish panel";
        return reading;
    }
    if (!cameraAtRest) {
        reading.waitingFor = "the camera to come to rest";
        return reading;
    }
    reading.action = TargetReading::Action::hold;
    const auto width = static_cast<float>(app_.screen().width());
    const auto height = static_cast<float>(app_.screen().height());
    // On a 1080 x 1920 screen this is (540, 806.4).
    reading.points = {engine::vec2(width * kHoldX, height * kHoldY)};
    return reading;
}

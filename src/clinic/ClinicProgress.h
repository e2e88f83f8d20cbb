#pragma once
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "shell/ProgressBar.h"

// Fills the clinic's level bar with the level's progress: the share of its treatment targets
// done so far (scar markers, blood patches and spikes in a scar level; marks in a decal level).
// It only reads the level director's counters, so the level plays exactly as without it.
class ClinicProgress final : public engine::Component {
public:
    static void Describe(engine::ClassInfo<ClinicProgress>& info);

    engine::Ref<ProgressBar> bar;

    // The targets the current level had when it began (the most it has counted left).
    int targetsAtStart() const { return targetsAtStart_; }

protected:
    void onFrame() override;

private:
    engine::Ref<engine::SceneObject> levelDog_;  // the dog of the level being measured
    int targetsAtStart_ = 0;
};

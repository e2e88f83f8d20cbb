#pragma once
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "shell/ProgressBar.h"

// Fills the rope scene's level bar with the share of the chosen animal's ropes cut so far, and
// hides the cutting hint once no rope is left to cut. It only reads the director's rope lists.
class RopeProgress final : public engine::Component {
public:
    static void Describe(engine::ClassInfo<RopeProgress>& info);

    engine::Ref<ProgressBar> bar;
    engine::Ref<engine::SceneObject> hint;  // shown while a rope is left

protected:
    void onFrame() override;

private:
    int ropesAtStart_ = 0;
};

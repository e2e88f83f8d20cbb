#pragma once
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/TextLabel.h"
#include "shell/Singleton.h"

// The clinic's level labels and finish panel. The labels are written once, when the scene starts.
class UiManager final : public Singleton<UiManager> {
public:
    static void Describe(engine::ClassInfo<UiManager>& info);

    engine::Ref<engine::TextLabel> currentLevelText;
    engine::Ref<engine::TextLabel> nextLevelText;
    engine::Ref<engine::SceneObject> finishLevelCanvas;

    void WriteLevelText();
    void FinishLevetCanvas();  // opens the finish panel
    // The finish panel's button: the saved level plus one, then the clinic scene afresh, so the
    // next level starts with fresh targets and labels.
    void GoNextLevel();

protected:
    void onStart() override;
};

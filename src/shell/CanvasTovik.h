#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/TextLabel.h"

// The rope scene's level labels and finish panel. `instance` is the most recently created one; it
// is never cleared, so it reads as none once that scene is gone and the next rope scene sets it.
class CanvasTovik final : public engine::Component {
public:
    static void Describe(engine::ClassInfo<CanvasTovik>& info);

    static inline engine::Ref<CanvasTovik> instance;

    engine::Ref<engine::TextLabel> currentLevelText;
    engine::Ref<engine::TextLabel> nextLevelText;
    engine::Ref<engine::SceneObject> finishLevelCanvas;

    void WriteLevelText();
    void FinishLevetCanvas();  // opens the finish panel

protected:
    void onCreated() override;
    void onStart() override;
};

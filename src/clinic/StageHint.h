#pragma once
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiElement.h"

// A short line at the top of the clinic that says what the current stage wants ("Wipe away the
// blood"). When the stage changes the line changes and pops in, so a new stage is hard to miss even
// where the camera barely moves. It sits on the hint's backing element, with `label` for the text;
// both hide while there is nothing to say (the finish panel is open, the level is leaving). Each
// new hint plays `chime` (a sound of the scene's choosing).
class StageHint final : public engine::Component {
public:
    static void Describe(engine::ClassInfo<StageHint>& info);

    engine::Ref<engine::TextLabel> label;
    engine::Ref<engine::SceneObject> finishPanel;
    engine::Ref<engine::AudioSource> chime;
    std::string razorHint = "Shave the fur off the wound";
    std::string cottonHint = "Wipe away the blood";
    std::string spikeHint = "Pull each thorn out sideways";
    std::string gauzeHint = "Well done! Bandaging the wound";
    std::string decalHint = "Rub off the marks";
    float popSeconds = 0.4f;

    // The hint for the stage the clinic is in now; empty when there is nothing to say.
    std::string currentHint() const;

protected:
    void onFrame() override;

private:
    std::string shownHint_;
};

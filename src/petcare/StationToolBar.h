#pragma once
#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UiElement.h"

class State;

// The station's on-screen tools, for a phone without keys: its buttons call UseTool with the
// tool's number (0 syringe, 1 sponge, 2 shower, 3 magnifying glass, 4 needles), which changes the
// hub's state; the active tool's button is lit and each treatment's mark shows once it is done.
class StationToolBar final : public engine::Component {
public:
    static void Describe(engine::ClassInfo<StationToolBar>& info);

    enum Tool : int { Syringe = 0, Sponge, Shower, Glass, Needles, ToolCount };

    std::vector<engine::Ref<engine::UiElement>> buttons;
    std::vector<engine::Ref<engine::SceneObject>> doneMarks;
    engine::Color idleColour{1.0f, 1.0f, 1.0f, 0.9f};
    engine::Color activeColour{1.0f, 0.85f, 0.3f, 1.0f};

    // Picking the tool already in use does nothing (its treatment is not started over).
    void UseTool(int tool);
    // The tool whose treatment is current, or -1.
    int activeTool() const;

protected:
    void onFrame() override;

private:
    State* stateOf(int tool) const;
};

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
// hub's state and brings the camera to that treatment's view, so a tool taken from any view
// starts with its targets on screen; the active tool's button is lit and each treatment's mark
// shows once it is done. (The developer keys change the state alone.)
class StationToolBar final : public engine::Component {
public:
    static void Describe(engine::ClassInfo<StationToolBar>& info);

    enum Tool : int { Syringe = 0, Sponge, Shower, Glass, Needles, ToolCount };

    std::vector<engine::Ref<engine::UiElement>> buttons;
    std::vector<engine::Ref<engine::SceneObject>> doneMarks;
    engine::Color idleColour{1.0f, 1.0f, 1.0f, 0.9f};
    engine::Color activeColour{1.0f, 0.85f, 0.3f, 1.0f};
    engine::Color nextColour{0.6f, 0.9f, 0.7f, 1.0f};  // the next tool blinks in it once a treatment is done

    // Picking the tool already in use does not start its treatment over; it only brings its view
    // back when the camera has come to rest elsewhere (turned round the cat, say). Leaving the
    // needles puts the hand's rest point back where the scene put it, so the orbit's middle is
    // the screen's middle again (needle presses move it).
    void UseTool(int tool);
    // The tool whose treatment is current, or -1.
    int activeTool() const;

protected:
    void onStart() override;
    void onFrame() override;

private:
    // Where the camera looks for a tool's treatment, and how long the move there takes.
    struct View {
        engine::SceneObject* anchor = nullptr;
        float seconds = 0.3f;
        bool orbits = false;  // the camera hangs from the registry's camAnchor, which the orbit turns
    };
    State* stateOf(int tool) const;
    View viewOf(int tool) const;
    void showView(const View& view);
    bool cameraAt(const View& view) const;
    void restoreRestPoint();

    engine::vec3 restPoint_{0.0f};  // the hand's rest point's place on its canvas at the start
    bool restPointKnown_ = false;
};

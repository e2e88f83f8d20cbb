#include "petcare/StationToolBar.h"

#include <cmath>

#include "petcare/GameManager.h"
#include "petcare/InputManager.h"
#include "petcare/StationProgress.h"
#include "platform/core/App.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenSystem.h"

namespace {
constexpr float kViewSeconds = 0.3f;      // the soaping view's own move
constexpr float kAtViewDistance = 0.01f;  // world units
constexpr float kAtViewDegrees = 0.5f;
}  // namespace

void StationToolBar::Describe(engine::ClassInfo<StationToolBar>& info) {
    info.field("buttons", &StationToolBar::buttons)
        .field("doneMarks", &StationToolBar::doneMarks)
        .field("idleColour", &StationToolBar::idleColour)
        .field("activeColour", &StationToolBar::activeColour)
        .field("nextColour", &StationToolBar::nextColour)
        .operation("UseTool", &StationToolBar::UseTool);
}

State* StationToolBar::stateOf(int tool) const {
    InputManager* hub = InputManager::Instance();
    if (!hub) return nullptr;
    switch (tool) {
        case Syringe:
            return hub->adjustSyringe.get();
        case Sponge:
            return hub->bubbling.get();
        case Shower:
            return hub->watering.get();
        case Glass:
            return hub->detectParasitic.get();
        case Needles:
            return hub->removal.get();
        default:
            return nullptr;
    }
}

void StationToolBar::UseTool(int tool) {
    InputManager* hub = InputManager::Instance();
    State* target = stateOf(tool);
    if (!hub || !hub->stateMachine || !target) return;
    const View view = viewOf(tool);
    if (activeTool() == tool) {
        if (hub->isMovementCompleted && !cameraAt(view)) showView(view);
        return;
    }
    hub->stateMachine->ChangeState(*target);
    if (tool != Needles) restoreRestPoint();
    // Soaping and needle pulling move the camera on entry; the other states leave it where it is.
    if (tool == Syringe || tool == Shower || tool == Glass) showView(view);
}

void StationToolBar::onStart() {
    InputManager* hub = InputManager::Instance();
    if (!hub || !hub->origin) return;
    restPoint_ = hub->origin->transform().localPosition();
    restPointKnown_ = true;
}

// The hand goes there too, so that no hand vector is left over to turn the camera by itself.
void StationToolBar::restoreRestPoint() {
    InputManager* hub = InputManager::Instance();
    if (!hub || !restPointKnown_ || !hub->origin || !hub->followerObject) return;
    engine::Transform& origin = hub->origin->transform();
    if (origin.localPosition() == restPoint_) return;
    origin.setLocalPosition(restPoint_);
    app().tweens().kill(hub->followerObject->transform());
    hub->followerObject->transform().setPosition(origin.position());
}

StationToolBar::View StationToolBar::viewOf(int tool) const {
    InputManager* hub = InputManager::Instance();
    GameManager* registry = GameManager::Instance();
    if (!hub || !registry) return {};
    switch (tool) {
        case Syringe:
            return {registry->firstPos.get(), kViewSeconds, false};
        case Sponge:
        case Shower:
            return {registry->firstPos.get(), kViewSeconds, true};
        case Glass:
            if (hub->stateMachine && hub->stateMachine->CurrentState() == hub->parasitic.get()) {
                return {registry->parasiticPosition.get(), 0.2f, false};
            }
            return {registry->detectParasiticPosition.get(), kViewSeconds, false};
        case Needles:
            return {registry->removalPosition.get(), 2.0f, false};
        default:
            return {};
    }
}

// The camera moves to the view's anchor; a turn of the orbit still running (after a release the
// anchor keeps turning a little) is stopped so that it cannot carry the camera off again.
void StationToolBar::showView(const View& view) {
    InputManager* hub = InputManager::Instance();
    GameManager* registry = GameManager::Instance();
    engine::Camera* camera = engine::Camera::main(app());
    if (!hub || !registry || !camera || !view.anchor) return;
    if (registry->camAnchor) {
        app().tweens().kill(registry->camAnchor->transform());
        if (view.orbits) camera->transform().setParent(&registry->camAnchor->transform(), true);
    }
    const engine::Transform& anchor = view.anchor->transform();
    hub->MoveCameraPosition(anchor.position(), anchor.eulerAngles(), view.seconds);
}

bool StationToolBar::cameraAt(const View& view) const {
    const engine::Camera* camera = engine::Camera::main(app());
    if (!camera || !view.anchor) return true;
    const engine::Transform& eye = camera->transform();
    const engine::Transform& anchor = view.anchor->transform();
    const float cosine = std::fabs(glm::dot(eye.rotation(), anchor.rotation()));
    const float degrees = glm::degrees(2.0f * std::acos(std::min(1.0f, cosine)));
    return glm::length(eye.position() - anchor.position()) <= kAtViewDistance && degrees <= kAtViewDegrees;
}

int StationToolBar::activeTool() const {
    InputManager* hub = InputManager::Instance();
    if (!hub || !hub->stateMachine) return -1;
    const State* current = hub->stateMachine->CurrentState();
    if (current && current == hub->parasitic.get()) return Glass;  // tapping is the glass's second half
    for (int tool = 0; tool < ToolCount; ++tool) {
        // The test of current matters: without it, having no state at all would match a tool whose
        // state is null.
        if (current && current == stateOf(tool)) return tool;
    }
    return -1;
}

void StationToolBar::onFrame() {
    const int active = activeTool();
    StationProgress* progress = StationProgress::Instance();
    // Once the tool in hand has done its part, the next tool's tile blinks twice a second.
    const int next = progress && progress->toolDone(active) && !progress->finished() ? progress->nextTool() : -1;
    const bool blinkOn = std::fmod(app().time().time(), 0.5) < 0.25;
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (!buttons[i]) continue;
        const int tool = static_cast<int>(i);
        buttons[i]->colour = tool == active ? activeColour : tool == next && blinkOn ? nextColour : idleColour;
    }
    if (!progress) return;
    const StationProgress::Treatments& t = progress->treatments();
    // Sponge and shower share the washing; the mark shows on both once the pet is clean.
    const bool done[ToolCount] = {t.injected, t.washed, t.washed, t.parasitesDone(), t.needlesDone()};
    for (size_t i = 0; i < doneMarks.size() && i < static_cast<size_t>(ToolCount); ++i) {
        if (doneMarks[i] && doneMarks[i]->activeSelf() != done[i]) doneMarks[i]->setActive(done[i]);
    }
}

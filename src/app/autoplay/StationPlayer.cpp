/*
 * Plays the pet care station through pointer input, one beforeFrame() call per frame. When the
 * finger is free and rested, plan() lets look() find the scene's parts and decide() pick one step
 * in the order syringe, washing, fleas, needles. The helpers tapTool(), stroke() and tap() leave
 * that step in next_, while wait() leaves next_ empty and records the reason. decide() and the
 * helpers use the pointers look() has just set, so they may run only after it returned true.
 */
#include "app/autoplay/StationPlayer.h"

#include "clinic/Needle_Removal.h"
#include "petcare/Bugs.h"
#include "petcare/CureStateController.h"
#include "petcare/GameManager.h"
#include "petcare/InputManager.h"
#include "petcare/SoapFoam.h"
#include "petcare/StationProgress.h"
#include "petcare/StationToolBar.h"
#include "platform/core/App.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"

namespace {
constexpr int kStrokeFrames = 8;  // drag frames of one short stroke
}  // namespace

void StationPlayer::beforeFrame() {
    engine::Input& input = app_.input();
    // A gesture that has begun is played to its end; nothing is planned while the finger is down.
    if (finger_.busy()) {
        finger_.pushFrame(input);
        return;
    }
    if (restFrames_ > 0) {
        --restFrames_;
        return;
    }
    // An empty plan sets no rest, so the station is looked at again on the next frame.
    if (plan().empty()) return;
    finger_.start(input, next_);
    finger_.pushFrame(input);
    // Set at the press but counted down only once the finger is free, so the pause follows the
    // release.
    restFrames_ = kRestFrames;
}

const Gesture& StationPlayer::plan() {
    // Cleared first, so that any path through decide() that only waits yields an empty gesture.
    next_ = Gesture{};
    if (look()) decide();
    return next_;
}

bool StationPlayer::look() {
    hub_ = app_.findComponent<InputManager>();
    registry_ = app_.findComponent<GameManager>();
    progress_ = app_.findComponent<StationProgress>();
    tools_ = app_.findComponent<StationToolBar>();
    camera_ = engine::Camera::main(app_);
    if (!hub_ || !registry_ || !progress_ || !tools_ || !camera_ || !hub_->stateMachine) {
        stage_ = "loading";
        wait("the station's hub, registry, progress, tool bar and camera");
        return false;
    }
    return true;
}

void StationPlayer::wait(std::string what) { waitingFor_ = std::move(what); }

std::optional<engine::vec2> StationPlayer::toScreen(engine::vec3 world) const {
    const engine::vec3 p = camera_->worldToScreenPoint(world, app_.screen());
    const engine::vec2 at{p.x, p.y};
    // Rejects points behind the camera and within 4 pixels of an edge: on a screen 720 wide, x
    // must lie from 4 to 716.
    const bool inside = p.z > 0.0f && at.x >= 4.0f && at.y >= 4.0f && at.x <= app_.screen().width() - 4.0f &&
                        at.y <= app_.screen().height() - 4.0f;
    if (!inside) return std::nullopt;
    return at;
}

void StationPlayer::tapTool(int tool) {
    // The negative test must come before the cast to size_t, and the range test before the button
    // is read.
    if (tool < 0 || static_cast<size_t>(tool) >= tools_->buttons.size() ||
        !tools_->buttons[static_cast<size_t>(tool)]) {
        wait("tool button " + std::to_string(tool));
        return;
    }
    Gesture gesture;
    gesture.path = {tools_->buttons[static_cast<size_t>(tool)]->screenRect().centre()};
    gesture.stage = stage_;
    next_ = std::move(gesture);
}

// A press `offset` pixels from the target, a few frames onto it, then held there.
void StationPlayer::stroke(engine::vec3 target, engine::vec2 offset, int holdFrames) {
    const std::optional<engine::vec2> at = toScreen(target);
    if (!at) {
        wait("the " + stage_ + " target to come on screen");
        return;
    }
    Gesture gesture;
    gesture.stage = stage_;
    gesture.path.push_back(*at + offset);
    // The last step has t = 1 and lands exactly on the target. With an offset of 60 the first step
    // is at 52.5, and with 4 hold frames the path has 1 + 8 + 4 = 13 points.
    for (int i = 1; i <= kStrokeFrames; ++i) {
        const float t = static_cast<float>(i) / kStrokeFrames;
        gesture.path.push_back(*at + offset * (1.0f - t));
    }
    // Alternates between the target and one pixel beside it, so the finger keeps moving during the
    // hold.
    for (int i = 0; i < holdFrames; ++i) gesture.path.push_back(*at + engine::vec2(static_cast<float>(i % 2), 0.0f));
    next_ = std::move(gesture);
}

void StationPlayer::tap(engine::vec3 target) {
    const std::optional<engine::vec2> at = toScreen(target);
    if (!at) {
        wait("a flea to come on screen");
        return;
    }
    Gesture gesture;
    gesture.stage = stage_;
    // The same point twice keeps the finger down one frame longer than the single point of
    // tapTool().
    gesture.path = {*at, *at};
    next_ = std::move(gesture);
}

// Each branch sets stage_ before calling a helper, because the helpers copy it into the gesture or
// the waiting text. A step that needs a tool first taps its button and returns; the stroke follows
// in a later plan, once activeTool() reports that tool.
void StationPlayer::decide() {
    const StationProgress::Treatments& t = progress_->treatments();
    const int active = tools_->activeTool();
    const State* current = hub_->stateMachine->CurrentState();
    waitingFor_.clear();
    if (progress_->finished()) {
        stage_ = "finish";
        finished_ = true;
        return;
    }
    if (!t.injected) {
        stage_ = "syringe";
        if (active != StationToolBar::Syringe) return tapTool(StationToolBar::Syringe);
        CureStateController* cure = hub_->cureStateController.get();
        // Once the syringe is placed, another stroke is held back until the treatment counts as
        // injected.
        if (cure && cure->placed()) return wait("the syringe's push");
        engine::SceneObject* body = app_.findObject("PetRoot/Cat");
        if (!body) return wait("the cat");
        return stroke(body->transform().transformPoint({0.12f, 0.16f, -0.28f}), {0.0f, 60.0f}, 4);
    }
    if (!t.washed) {
        SoapFoam* unlit = nullptr;
        SoapFoam* lit = nullptr;
        // Finds the first spot still to be soaped and the first one ready to rinse. Spots that are
        // unclicked but rinsed or shrinking are neither, and when only those remain the rinse
        // stage waits.
        for (const auto& spot : registry_->bubbleList) {
            if (!spot) continue;
            if (spot->isClicked && !lit) lit = spot.get();
            if (!spot->isClicked && !spot->rinsed() && !spot->shrinking() && !unlit) unlit = spot.get();
        }
        // Soaping comes first, so the shower is not picked up while any spot is still unlit.
        if (unlit) {
            stage_ = "foam";
            if (active != StationToolBar::Sponge) return tapTool(StationToolBar::Sponge);
            if (!hub_->isMovementCompleted) return wait("the camera to reach the soaping view");
            return stroke(unlit->transform().position(), {0.0f, 50.0f}, 4);
        }
        stage_ = "rinse";
        if (!lit) return wait("the rinsed foam to shrink away");
        if (active != StationToolBar::Shower) return tapTool(StationToolBar::Shower);
        return stroke(lit->transform().position(), {0.0f, 50.0f}, 4);
    }
    if (!t.parasitesDone()) {
        // The glass is dragged over the patch until the hub enters its parasitic state; only then
        // are fleas tapped.
        if (current != hub_->parasitic.get()) {
            stage_ = "glass";
            if (active != StationToolBar::Glass) return tapTool(StationToolBar::Glass);
            engine::SceneObject* patch = app_.findObjectWithTag("BugParent");
            if (!patch) return wait("the fleas' patch");
            return stroke(patch->transform().position(), {-120.0f, 60.0f}, 24);
        }
        stage_ = "fleas";
        if (!hub_->isMovementCompleted) return wait("the camera to reach the tapping view");
        for (Bugs* bug : registry_->currentPet->getComponentsInChildren<Bugs>()) {
            // One flea per plan: the next plan searches again and passes over those released
            // meanwhile.
            if (!bug->released()) return tap(bug->transform().position());
        }
        return wait("the fleas");
    }
    stage_ = "needles";
    if (active != StationToolBar::Needles) return tapTool(StationToolBar::Needles);
    if (!hub_->isMovementCompleted) return wait("the camera to reach the needle view");
    for (Needle_Removal* needle : registry_->currentPet->getComponentsInChildren<Needle_Removal>()) {
        if (needle->removed) continue;
        // Pressed beside it on the side of the screen's middle, so that the press is on the screen.
        const std::optional<engine::vec2> at = toScreen(needle->transform().position());
        // On a screen 720 wide, a needle at x = 200 is pressed at 360 and one at 600 is pressed at
        // 440. An off-screen needle gets -160, which has no effect because stroke() then waits.
        const float side = at && at->x < app_.screen().width() * 0.5f ? 160.0f : -160.0f;
        return stroke(needle->transform().position(), {side, 0.0f}, 40);
    }
    // Reached when every needle found is removed but the station does not yet report itself
    // finished.
    wait("the needles");
}

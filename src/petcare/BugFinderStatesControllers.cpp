/*
 * Runs the two halves of the parasite hunt from the input hub's stored pointer events. FindBugs
 * moves the glass and, when the glass camera looks at the parasites, switches the state machine to
 * the parasitic state. ClearParasitic then turns a press into a KillBug call. Both do nothing
 * without the hub, which onStart looks up.
 */
#include "petcare/BugFinderStatesControllers.h"

#include "petcare/Bugs.h"
#include "petcare/GameManager.h"
#include "petcare/InputManager.h"
#include "petcare/StationObjects.h"
#include "platform/core/App.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/tween/TweenSystem.h"

void BugFinderStatesControllers::Describe(engine::ClassInfo<BugFinderStatesControllers>& info) {
    info.field("glassCam", &BugFinderStatesControllers::glassCam)
        .field("layerMask", &BugFinderStatesControllers::layerMask)
        .field("layerMask2", &BugFinderStatesControllers::layerMask2)
        .operation("FixGlass", &BugFinderStatesControllers::FixGlass);
}

void BugFinderStatesControllers::onStart() {
    input = InputManager::Instance();
    gameManager = GameManager::Instance();
}

engine::SceneObject* BugFinderStatesControllers::glass() const {
    return gameManager ? gameManager->magnifyingGlass.get() : nullptr;
}

void BugFinderStatesControllers::FindBugs() {
    if (!input || !input->dragInput) return;
    const auto hit = station::castFromScreen(app(), input->dragInput->position, static_cast<unsigned>(layerMask));
    if (hit && glass()) {
        engine::TweenSystem& tweens = app().tweens();
        // Only x and y follow the finger; the glass keeps its own depth.
        tweens.moveXTo(glass()->transform(), hit->point.x, 0.3);
        tweens.moveYTo(glass()->transform(), hit->point.y, 0.3);
    }
    if (!glassCam) return;
    const engine::Transform& eye = glassCam->transform();
    // The line of sight is tested on every drag call, even when the finger is off the pet. The
    // glass takes 0.3 s to arrive, so the switch can come a little after the finger reaches the
    // spot.
    const auto sight = engine::PhysicsWorld::of(app()).raycast(eye.position(), eye.forward());
    if (station::hitTagged(sight, "BugParent") && input->stateMachine && input->parasitic) {
        input->stateMachine->ChangeState(*input->parasitic);
    }
}

void BugFinderStatesControllers::ClearParasitic() {
    // Presses are ignored until the hub reports its movement completed.
    if (!input || !input->isMovementCompleted) return;
    if (!input->downInput && !input->isPressed) return;
    // The flag is used up here even when no press event is stored, so it cannot trigger a later
    // call by itself.
    input->isPressed = false;
    if (!input->downInput) return;
    const auto hit = station::castFromScreen(app(), input->downInput->position, static_cast<unsigned>(layerMask2));
    if (!station::hitTagged(hit, "Bugs")) return;
    if (Bugs* bug = hit->object->getComponent<Bugs>()) bug->KillBug();
}

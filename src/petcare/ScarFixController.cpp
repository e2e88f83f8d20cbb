/*
 * Casts a ray at the drag position and, where it meets the pet, glides the registry's machine
 * there, with the move and the turn sharing 0.3 s.
 */
#include "petcare/ScarFixController.h"

#include "petcare/GameManager.h"
#include "petcare/InputManager.h"
#include "petcare/StationObjects.h"
#include "platform/core/App.h"
#include "platform/tween/TweenSystem.h"

void ScarFixController::Describe(engine::ClassInfo<ScarFixController>& info) {
    info.operation("RunMachine", &ScarFixController::RunMachine);
}

engine::SceneObject* ScarFixController::machine() const { return gameManager ? gameManager->machine.get() : nullptr; }

void ScarFixController::RunMachine() {
    if (!input || !input->dragInput) return;
    const auto hit = station::castFromScreen(app(), input->dragInput->position, engine::kAllLayers);
    if (!station::hitTagged(hit, "Pets") || !machine()) return;
    engine::TweenSystem& tweens = app().tweens();
    tweens.moveLocalTo(machine()->transform(), hit->point, 0.3);
    // The normal points out of the surface, so it is negated to make the forward axis look into
    // the pet: (0, 0, 1) becomes (0, 0, -1).
    tweens.rotateTo(machine()->transform(), station::lookEuler(-hit->normal), 0.3);
}

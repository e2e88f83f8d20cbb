/*
 * Frames the needles with a two-second camera move, holds the pet in its needle pose through an
 * animator flag, and passes each input step to the needle controller.
 */
#include "petcare/Removal.h"

#include "petcare/GameManager.h"
#include "petcare/InputManager.h"
#include "petcare/RemovalStateController.h"
#include "platform/render/Animator.h"

namespace {

// The animator on the parent of the pet, which holds the needle pose.
engine::Animator* petAnimator(InputManager& hub) {
    GameManager* registry = hub.gameManager();
    // Null at any step of the chain means no pose change; callers test the result.
    if (!registry || !registry->currentPet) return nullptr;
    engine::SceneObject* parent = registry->currentPet->parentObject();
    return parent ? parent->getComponent<engine::Animator>() : nullptr;
}

}  // namespace

void Removal::Enter() {
    GameManager* registry = inputManager.gameManager();
    // Without the anchor neither the camera nor the pose changes.
    if (!registry || !registry->removalPosition) return;
    const engine::Transform& anchor = registry->removalPosition->transform();
    inputManager.MoveCameraPosition(anchor.position(), anchor.eulerAngles(), 2.0f);
    if (engine::Animator* animator = petAnimator(inputManager)) animator->setBool("nailState", true);
}

void Removal::HandleInput() {
    if (RemovalStateController* needles = inputManager.removalStateController.get()) needles->RemoveNeedle();
}

void Removal::LogicUpdate() {}

void Removal::Exit() {
    // Undoes the flag set on entry, so the pose lasts only as long as this state.
    if (engine::Animator* animator = petAnimator(inputManager)) animator->setBool("nailState", false);
}

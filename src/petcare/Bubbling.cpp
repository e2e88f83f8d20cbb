/*
 * Shows the sponge and brings the camera to its first position on entry, passes input to the
 * cleaning controller's DoBubbling, and hides the sponge on exit.
 */
#include "petcare/Bubbling.h"

#include "petcare/CleaningStatesController.h"
#include "petcare/GameManager.h"
#include "petcare/InputManager.h"
#include "petcare/StationObjects.h"
#include "platform/render/Camera.h"

void Bubbling::Enter() {
    GameManager* registry = inputManager.gameManager();
    engine::Camera* camera = engine::Camera::main(inputManager.app());
    if (!registry || !camera || !registry->camAnchor) return;
    // RotateController turns camAnchor in LogicUpdate, so the camera has to be its child to orbit
    // with it.
    camera->transform().setParent(&registry->camAnchor->transform(), true);
    station::show(registry->sponge, true);
    // Without firstPos the stage still works; the camera just starts orbiting from where it is.
    if (!registry->firstPos) return;
    const engine::Transform& anchor = registry->firstPos->transform();
    inputManager.MoveCameraPosition(anchor.position(), anchor.eulerAngles(), 0.3f);
}

void Bubbling::HandleInput() {
    if (CleaningStatesController* cleaning = inputManager.cleaningStatesController.get()) cleaning->DoBubbling();
}

void Bubbling::LogicUpdate() {
    if (GameManager* registry = inputManager.gameManager()) inputManager.RotateController(registry->camAnchor.get());
}

// The camera stays under the anchor.
void Bubbling::Exit() {
    if (GameManager* registry = inputManager.gameManager()) station::show(registry->sponge, false);
}

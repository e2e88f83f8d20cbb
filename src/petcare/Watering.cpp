/*
 * Shows the shower head and parents it to the main camera, so that it follows the view while the
 * pet is cleaned and orbited. Exit detaches the camera from its own parent and hides the head.
 */
#include "petcare/Watering.h"

#include "petcare/CleaningStatesController.h"
#include "petcare/GameManager.h"
#include "petcare/InputManager.h"
#include "petcare/StationObjects.h"
#include "platform/render/Camera.h"

void Watering::Enter() {
    GameManager* registry = inputManager.gameManager();
    if (!registry || !registry->showerHeading) return;
    station::show(registry->showerHeading, true);
    if (engine::Camera* camera = engine::Camera::main(inputManager.app())) {
        registry->showerHeading->transform().setParent(&camera->transform(), true);
    }
}

void Watering::HandleInput() {
    // The machine calls this before LogicUpdate, so cleaning works with the view as it was before
    // this frame's rotation.
    if (CleaningStatesController* cleaning = inputManager.cleaningStatesController.get()) cleaning->DoCleaning();
}

void Watering::LogicUpdate() {
    if (GameManager* registry = inputManager.gameManager()) inputManager.RotateController(registry->camAnchor.get());
}

// The shower head stays on the camera.
void Watering::Exit() {
    if (engine::Camera* camera = engine::Camera::main(inputManager.app())) camera->transform().setParent(nullptr, true);
    if (GameManager* registry = inputManager.gameManager()) station::show(registry->showerHeading, false);
}

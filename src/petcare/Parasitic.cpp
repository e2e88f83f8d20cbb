/*
 * Moves the camera to the tapping view, hides the magnifying glass and passes each input step to
 * the bug finder.
 */
#include "petcare/Parasitic.h"

#include "petcare/BugFinderStatesControllers.h"
#include "petcare/GameManager.h"
#include "petcare/InputManager.h"
#include "petcare/StationObjects.h"
#include "platform/render/Camera.h"

void Parasitic::Enter() {
    GameManager* registry = inputManager.gameManager();
    // Without the anchor the whole entry is skipped, so the culling mask and the glass keep their
    // state.
    if (!registry || !registry->parasiticPosition) return;
    const engine::Transform& anchor = registry->parasiticPosition->transform();
    inputManager.MoveCameraPosition(anchor.position(), anchor.eulerAngles(), 0.2f);
    engine::Camera* camera = engine::Camera::main(inputManager.app());
    if (!camera) return;
    // All bits set, so the camera draws every layer.
    camera->cullingMask = -1;
    station::show(registry->magnifyingGlass, false);
}

void Parasitic::HandleInput() {
    if (BugFinderStatesControllers* finder = inputManager.bugFinderStatesControllers.get()) finder->ClearParasitic();
}

void Parasitic::LogicUpdate() {}

void Parasitic::Exit() {}

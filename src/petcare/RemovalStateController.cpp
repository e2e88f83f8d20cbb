/*
 * Turns a drag on the screen into a pull on a needle. The start step looks up the shared hub, and
 * each later call reads the hub's drag position and hand vector afresh.
 */
#include "petcare/RemovalStateController.h"

#include "clinic/Needle_Removal.h"
#include "petcare/GameManager.h"
#include "petcare/InputManager.h"
#include "petcare/StationObjects.h"

void RemovalStateController::Describe(engine::ClassInfo<RemovalStateController>& info) {
    info.field("layerMask", &RemovalStateController::layerMask)
        .operation("RemoveNeedle", &RemovalStateController::RemoveNeedle);
}

void RemovalStateController::onStart() {
    input = InputManager::Instance();
    gameManager = GameManager::Instance();
}

void RemovalStateController::RemoveNeedle() {
    if (!input || !input->dragInput || !input->downInput) return;
    const auto hit = station::castFromScreen(app(), input->dragInput->position, static_cast<unsigned>(layerMask));
    if (!hit || !hit->object) return;
    // Stored before the needle test, so it holds whichever object was hit on layerMask. A miss
    // returns earlier and leaves the previous object in place.
    currentObject = hit->object;
    // A hit on the needle's rod (its child, until it is out) pulls the needle too.
    if (auto* needle = hit->object->getComponentInParent<Needle_Removal>()) {
        needle->RemoveIt(input->calculatedVectorDistance.x);
    }
}

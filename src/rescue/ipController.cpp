/*
 * Adds the target's depth to the object's own angle every frame, so the turn builds up, and keeps
 * the values it read in public fields.
 */
#include "rescue/ipController.h"

void ipController::Describe(engine::ClassInfo<ipController>& info) {
    info.field("Target", &ipController::Target)
        .field("dirslow", &ipController::dirslow)
        .field("val", &ipController::val)
        .field("TransfX", &ipController::TransfX)
        .field("TargetX", &ipController::TargetX);
}

void ipController::onFrame() {
    if (!Target) return;
    val = Target->position().z;
    const engine::vec3 own = transform().localEulerAngles();
    // This is the angle before the frame's turn is added.
    TransfX = own.x;
    TargetX = Target->localEulerAngles().x;
    transform().setLocalEulerAngles({own.x + val, own.y, own.z});
}

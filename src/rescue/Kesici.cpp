/*
 * Reacts to each collider that enters: the piece's name decides whether it is destroyed, its
 * spring joint and the flag whether its joints go.
 */
#include "rescue/Kesici.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/SpringJoint.h"

void Kesici::Describe(engine::ClassInfo<Kesici>& info) { info.field("ortakeser", &Kesici::ortakeser); }

void Kesici::onTriggerEnter(engine::Collider& other) {
    engine::SceneObject& piece = other.object();
    if (piece.name() == "Orta") piece.destroy();
    if (piece.getComponent<engine::SpringJoint>() && !ortakeser) {
        // The piece's joints and those of its active descendants.
        for (engine::SpringJoint* joint : piece.getComponentsInChildren<engine::SpringJoint>()) joint->destroy();
        // Zero scale hides the piece and its children without removing their objects.
        piece.transform().setLocalScale(engine::vec3(0.0f));
    }
}
